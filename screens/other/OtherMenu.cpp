/*
 * Opens the menu screen and turns a tap on one of its buttons into a web page, another screen or a
 * dialog. RegisterScene gives the engine the builder that copies the template and ties each bound
 * button to OnMenuButtonTapped. The label passed there is the only link between button and action,
 * so the bound names, the page table and the comparisons must agree.
 */
#include "screens/other/OtherMenu.h"

#include "data/DBTexts.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "screens/other/ItemListMenu.h"
#include "screens/other/OptionDialog.h"
#include "screens/transfer/BackupCodeOutputDialog.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

namespace {

struct WebPage {
    // Must equal a bound button's name without ButtonPrefix.
    std::string_view label;
    // A function pointer, so the address is asked for at the tap and the table can stay constexpr.
    std::string (*url)();
};
constexpr WebPage WebPages[] = { { "TermsOfService", &Data::DBTexts::UrlTermsOfService }, { "Credit", &Data::DBTexts::UrlCredit },
    { "Contact", &Data::DBTexts::UrlContact }, { "Help", &Data::DBTexts::UrlHelp }, { "Privacy", &Data::DBTexts::UrlPrivacy } };

}

void OtherMenu::StartMenu(LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

void OtherMenu::OpenBackupCodeOutputDialog() { BackupCodeOutputDialog::Open(); }

// The sound comes before the lookup, so a label that matches nothing still plays it.
void OtherMenu::OnMenuButtonTapped(std::string const& label)
{
    MenuAudio::Tap();
    if (label == "ItemListMenu") {
        ItemListMenu::StartMenu(MenuTransition::Fade);
        return;
    }
    for (auto const& page : WebPages) {
        if (label == page.label) {
            // The time check stays on: a page opened past the day's change asks for the new day first.
            WebViewDialog::Open(std::make_shared<WebViewDialogData>(page.url(), false));
            return;
        }
    }
    if (label == "BackupCodeOutput")
        OpenBackupCodeOutputDialog();
    else if (label == "PlayerInformation")
        OptionDialog::Open();
}

void OtherMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<OtherMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        auto* self = &menu;
        for (auto path : Bind::All) {
            // "MenuButtonHelp" loses the ten characters of ButtonPrefix and gives "Help", which
            // the click handler keeps as its own copy.
            auto label = std::string(path.substr(ButtonPrefix.size()));
            platform::assets::TemplateBinding::OnClick(root, path, [self, label] { self->OnMenuButtonTapped(label); });
        }
    });
}

}
