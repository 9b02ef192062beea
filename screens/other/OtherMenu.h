#pragma once

#include "platform/engine/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// The header's "Other" screen: the web pages (terms, credit, contact, help,
// privacy), the owned items, the account transfer's password and the player
// information dialog, one button each.
class OtherMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "OtherMenu";
    static constexpr char const* TemplatePath = "Menu/OtherMenu";
    static constexpr char const* Title = "メニュー";
    // The parts bound by name path in a copy of the template: a button per
    // entry, named "MenuButton" and the label it passes.
    struct Bind {
        static constexpr std::string_view MenuButtonItemListMenu = "MenuButtonItemListMenu";
        static constexpr std::string_view MenuButtonTermsOfService = "MenuButtonTermsOfService";
        static constexpr std::string_view MenuButtonCredit = "MenuButtonCredit";
        static constexpr std::string_view MenuButtonContact = "MenuButtonContact";
        static constexpr std::string_view MenuButtonHelp = "MenuButtonHelp";
        static constexpr std::string_view MenuButtonPrivacy = "MenuButtonPrivacy";
        static constexpr std::string_view MenuButtonBackupCodeOutput = "MenuButtonBackupCodeOutput";
        static constexpr std::string_view MenuButtonPlayerInformation = "MenuButtonPlayerInformation";
        static constexpr std::array All { MenuButtonItemListMenu, MenuButtonTermsOfService, MenuButtonCredit, MenuButtonContact,
            MenuButtonHelp, MenuButtonPrivacy, MenuButtonBackupCodeOutput, MenuButtonPlayerInformation };
    };
    static constexpr std::string_view ButtonPrefix = "MenuButton";

    static Brenmar::Menu::MenuInfo<OtherMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<OtherMenu>(false); }
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return Title; }

    void OnMenuButtonTapped(std::string const& label);

    // The account transfer's password dialog: the one place the entry opens it.
    static void OpenBackupCodeOutputDialog();
};

}
