#pragma once

#include "foundation/inhouse/Forward.h"
#include "platform/engine/Color.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// The first screen of every run and the one every logout returns to: the
// version line, the stored account's id, and a blinking tap prompt. A tap
// anywhere plays the title call and goes on: with a stored account the
// screen is covered and the connecting screen opens; without one the
// registration dialog opens first, and a registration that succeeds goes on
// the same way.
class TitleMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "TitleMenu";
    static constexpr char const* TemplatePath = "Menu/TitleMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ScreenButton = "ScreenButton";
        static constexpr std::string_view TouchScreen = "TouchScreen";
        static constexpr std::string_view TextTouchScreen = "TouchScreen/TextTouchScreen";
        static constexpr std::string_view TextUserId = "TextUserId";
        static constexpr std::string_view TextVersion = "TextVersion";
        static constexpr std::string_view ButtonBackupCode = "ButtonBackupCode";
        static constexpr std::array All { ScreenButton, TouchScreen, TextTouchScreen, TextUserId, TextVersion, ButtonBackupCode };
    };
    static constexpr char const* VersionText = "ver1.0.24";
    static constexpr char const* UserIdFormat = "ID:{0}";
    static constexpr char const* TapSound = "Audio_Se_Title_TapToScreen";
    static constexpr float CoverSeconds = 0.5f;
    static constexpr float TitleVoiceDelaySeconds = 0.5f;

    static Brenmar::Menu::MenuInfo<TitleMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<TitleMenu>(true); }
    // Pushes the title as a top menu; once its scene has loaded the black
    // cover is lifted over 0.5 s, then `onLoaded` gets the screen.
    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});

    platform::engine::Ref<Pellorin::KeepToFadeInOut> touchScreenText;
    platform::engine::Ref<platform::ui::Text> textTouchScreen;
    platform::engine::Ref<platform::ui::Text> textVersion;
    platform::engine::Ref<platform::ui::Text> textUserId;

    void OnLoaded() override;
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }
    std::string BgmAssetId() const override { return "Audio_Bgm_Title"; }

    // Bound to the full-screen button.
    void OnScreenButtonTapped();
    // The account transfer; its dialog tells whether a new id was stored.
    void OnBackupCodeButtonTapped();
    void UpdateUserIdShow();
    void OnPlayTitleCall();
    void OnPlayTweenTouchScreenText();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // Covers the screen, then opens the connecting screen.
    void GoToConnecting();
    // Back to idle: the prompt shown and blinking, any flash of it undone.
    void ShowTouchScreenText();
    platform::engine::Routine PlayTitleVoiceLater();

    platform::tween::TweenHandle m_flash;
    std::optional<platform::engine::Color> m_flashColor;
};

// The account-transfer dialog the title opens. `onClosed` gets true when a
// transfer completed and the new user id is stored.
class BackupCodeInput {
public:
    virtual ~BackupCodeInput() = default;
    virtual void Open(std::function<void(bool transferred)> onClosed) = 0;
};

}
