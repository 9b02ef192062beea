#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <string>

namespace Brenmar::Menu {

// The title screen in its first form: the version line and a full-screen
// button, pushed as a top menu through the screen stack. A tap logs in with
// the stored user id, registering first on a device without one (under a
// fixed nickname, until the registration dialog exists); the download's
// progress shows on the connecting panel, and once logged in the player's
// nickname, rank and stamina show on the screen. The real title and
// connecting screens replace this class.
class TitleMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "TitleMenu";
    static constexpr char const* VersionText = "ver1.0.24";
    static constexpr char const* FirstFormNickname = "プレイヤー";
    static constexpr char const* LoadDataErrorText = "データ不正エラーです。\n一度ログアウトします。";

    static Brenmar::Menu::MenuInfo<TitleMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<TitleMenu>(true); }
    // Pushes the title; once its scene has loaded the black cover is lifted
    // over 0.5 s, then `onLoaded` gets the screen.
    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});

    platform::engine::Ref<platform::ui::Text> textVersion;
    platform::engine::Ref<platform::ui::Text> textPlayer;

    void OnLoaded() override;
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }
    std::string BgmAssetId() const override { return "Audio_Bgm_Title"; }

    // Bound to the full-screen button.
    void OnScreenButtonTapped();
    // "NICKNAME  ランク R  スタミナ S/M" of the logged-in player; empty without one.
    static std::string PlayerLine();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void StartLogin();
    void OnLoginCompleted();
};

}
