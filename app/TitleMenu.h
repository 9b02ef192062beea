#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <string>

namespace Brenmar::Menu {

// The title screen in its first form: the version line and a full-screen
// button, pushed as a top menu through the screen stack. Until the login
// road exists, a tap on the screen opens a message dialog saying so. The
// real title (user id, registration, login) replaces this class.
class TitleMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "TitleMenu";
    static constexpr char const* VersionText = "ver1.0.24";
    static constexpr char const* NotReadyMessage = "ログインは準備中です。";

    static Brenmar::Menu::MenuInfo<TitleMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<TitleMenu>(true); }
    // Pushes the title; once its scene has loaded the black cover is lifted
    // over 0.5 s, then `onLoaded` gets the screen.
    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});

    platform::engine::Ref<platform::ui::Text> textVersion;

    void OnLoaded() override;
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }
    std::string BgmAssetId() const override { return "Audio_Bgm_Title"; }

    // Bound to the full-screen button.
    void OnScreenButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);
};

}
