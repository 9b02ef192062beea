/*
 * Keeps a hidden copy of the effect ready while the dialog opens, then shows it with its sound and
 * closes the dialog from a routine that adds up frame time. RegisterScene supplies the root and
 * the clip, OnOpen leaves the copy in vfx, and OnOpened measures its animation for the routine. A
 * missing root or template only leaves vfx empty: the routine is started all the same, because
 * nothing else here closes the dialog.
 */
#include "raid/spawn/RaidSpawnResultDialog.h"

#include "foundation/AnimatorExtensions.h"
#include "platform/anim/Animator.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"
#include "ui/ScreenTouch.h"

namespace Brenmar::Menu {

void RaidSpawnResultDialog::OnOpen()
{
    m_playing = false;
    auto* root = vfxRoot.Get();
    auto* made = root ? PartTemplate::Instantiate(GetEngine(), effect.vfxTemplate, root) : nullptr;
    if (!made) {
        platform::Log::Warning("RaidSpawnResultDialog: no effect '" + effect.vfxTemplate + "'; it closes on the first frame");
        return;
    }
    // Hidden until OnOpened, so the effect is not seen before its sound and timer start.
    made->SetActive(false);
    vfx = made;
}

void RaidSpawnResultDialog::OnOpened()
{
    MenuAudio::Effect(effect.audioClip);
    platform::anim::Animator* animator = nullptr;
    if (auto* shown = vfx.Get()) {
        shown->SetActive(true);
        animator = shown->GetComponentInChildren<platform::anim::Animator>();
        if (!animator)
            platform::Log::Warning("RaidSpawnResultDialog: the effect has no animator; it closes on the first frame");
    }
    StartRoutine(EffectRoutine(this, AnimatorExtensions::CurrentAnimationEndTime(animator, 0)));
}

platform::engine::Routine RaidSpawnResultDialog::EffectRoutine(RaidSpawnResultDialog* dialog, float endTime)
{
    // The timer grows before each wait and the end itself still passes: with an end of 1.0 and
    // frames of 0.25, the fourth pass reaches 1.0 and a fifth runs, to 1.25, before the loop ends.
    float timer = 0.0f;
    dialog->m_playing = true;
    while (timer <= endTime && !ScreenTouch::IsTouched()) {
        timer += dialog->GetEngine().GetTime().DeltaTime();
        co_await platform::engine::NextFrame();
    }
    dialog->m_playing = false;
    dialog->Close(true);
}

void RaidSpawnResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidSpawnResultDialog>(e, frame);
        // The effect closes it, on a touch or at its end: no second way.
        dialog.SetIsEnableBgClose(false);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.vfxRoot = TemplateBinding::Find(root, Bind::VfxRoot);
        if (auto* source = TemplateBinding::Find<platform::audio::AudioSource>(root, Bind::SeSpawn))
            dialog.effect.audioClip = source->Clip();
    });
}

}
