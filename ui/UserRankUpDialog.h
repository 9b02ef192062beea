#pragma once

#include "platform/anim/Forward.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class UserRankUpDialogData : public DialogDataBase {
};

// The player's rank-up effect: the old and the new rank plate, the effect's
// animation and sound. It cannot be closed until the effect has played
// through; then the close button shows and the next touch anywhere closes
// it (IsCanceled true). It fades in and vanishes at once.
class UserRankUpDialog : public DialogBase<UserRankUpDialog, UserRankUpDialogData> {
public:
    static constexpr char const* ClassName = "UserRankUpDialog";
    // The dialog's panel in the package (the effect's animator plays one
    // clip once); the parts bound by name path in a copy of it.
    static constexpr char const* TemplatePath = "Menu/Dialogs/UserRankUpDialog";
    struct Bind {
        static constexpr std::string_view PlateOld = "PlateOld";
        static constexpr std::string_view PlateNew = "PlateNew";
        static constexpr std::string_view Vfx = "Vfx";
        static constexpr std::string_view ButtonClose = "ButtonClose";
        static constexpr std::array All { PlateOld, PlateNew, Vfx, ButtonClose };
    };

    platform::engine::Ref<platform::anim::Animator> vfxAnimator;
    platform::engine::Ref<platform::ui::Button> btnClose;
    platform::audio::ClipPtr vfxSound;
    // The plates are UI images here (the stand-in has no separate sprite renderer).
    platform::engine::Ref<platform::ui::Image> plateOld;
    platform::engine::Ref<platform::ui::Image> plateNew;

    // Whether the effect plays now (no touch closes it yet), and whether it
    // has played and the next touch anywhere closes it.
    bool IsPlaying() const { return m_phase == Phase::Playing; }
    bool ClosesOnAnyTouch() const { return m_phase == Phase::WaitingForTouch; }

    DialogTransition Transition() const override { return DialogTransition::FadeOpneOnly; }
    void OnOpen() override;
    void OnOpened() override;
    void OnClose() override { }
    void OnClosed() override { }

    // "Icon_RankUPEffect_{rank}".
    static std::string PlateAssetId(std::int32_t rank);
    // Plays until the animator's current clip has ended, shows the close
    // button, then waits for the screen to be touched (ScreenTouch) and
    // calls `onCompleted`.
    static platform::engine::Routine EffectRoutine(UserRankUpDialog* dialog, platform::engine::Ref<platform::anim::Animator> animator,
        std::function<void()> onCompleted);

    static void RegisterScene(platform::engine::Engine& engine);

private:
    enum class Phase { Idle, Playing, WaitingForTouch };
    Phase m_phase { Phase::Idle };
};

}
