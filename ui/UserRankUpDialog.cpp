/*
 * Shows the previous and the current rank plate, plays the effect with its sound, then closes on a
 * touch. RegisterScene fills the references to the panel's parts, OnOpen puts sprites on the
 * plates, and OnOpened starts EffectRoutine. That routine moves m_phase from Idle through Playing
 * to WaitingForTouch and back, which is what IsPlaying and ClosesOnAnyTouch report.
 */
#include "ui/UserRankSource.h"
#include "ui/UserRankUpDialog.h"

#include "foundation/AnimatorExtensions.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/anim/Animator.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/ScreenTouch.h"

namespace Brenmar::Menu {

using platform::engine::Ref;
using platform::engine::Routine;

std::string UserRankUpDialog::PlateAssetId(std::int32_t rank)
{
    return Format("Icon_RankUPEffect_{0}", rank);
}

void UserRankUpDialog::OnOpen()
{
    // Reset ahead of the early return below, so a missing rank source still leaves the phase at
    // Idle.
    m_phase = Phase::Idle;
    auto* source = GetEngine().Services().Get<UserRankSource>();
    if (!source) {
        platform::Log::Warning("UserRankUpDialog: no player rank to show; the plates stay empty");
        return;
    }
    std::int32_t const rank = source->UserRank();
    auto show = [](Ref<platform::ui::Image> const& plate, std::int32_t plateRank) {
        auto* image = plate.Get();
        if (!image)
            return;
        // A rank without a sprite leaves the plate's image as it was.
        if (auto sprite = ResourceLoader::GetSprite(AssetType::RankPlateIcon, PlateAssetId(plateRank)))
            image->SetSprite(*sprite);
    };
    // The profile's rank is taken as the one just reached: at rank 5 the plates load
    // Icon_RankUPEffect_4 and Icon_RankUPEffect_5.
    show(plateOld, rank - 1);
    show(plateNew, rank);
}

void UserRankUpDialog::OnOpened()
{
    MenuAudio::Effect(vfxSound);
    // Activated before the routine starts, because the routine takes its duration from the
    // animator's current clip.
    if (auto* animator = vfxAnimator.Get())
        animator->Object().SetActive(true);
    // The routine keeps the callback across frames, so it captures a Ref and checks it before
    // closing, not a bare pointer.
    Ref<UserRankUpDialog> self(this);
    StartRoutine(EffectRoutine(this, vfxAnimator, [self] {
        if (auto* dialog = self.Get())
            dialog->Close(true);
    }));
}

Routine UserRankUpDialog::EffectRoutine(UserRankUpDialog* dialog, Ref<platform::anim::Animator> animator, std::function<void()> onCompleted)
{
    float timer = 0.0f;
    float const endTime = AnimatorExtensions::CurrentAnimationEndTime(animator.Get(), 0);
    dialog->m_phase = Phase::Playing;
    // The test comes before the frame's time is added, so an end time of 0 still waits one frame;
    // with 1.0 and steps of 0.25 the loop runs five times.
    while (endTime >= timer) {
        timer += dialog->GetEngine().GetTime().DeltaTime();
        co_await platform::engine::NextFrame();
    }
    if (auto* button = dialog->btnClose.Get())
        button->Object().SetActive(true);
    dialog->m_phase = Phase::WaitingForTouch;
    while (!ScreenTouch::IsTouched())
        co_await platform::engine::NextFrame();
    dialog->m_phase = Phase::Idle;
    if (onCompleted)
        onCompleted();
}

void UserRankUpDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<UserRankUpDialog>(e, frame);
        // Only the effect routine closes it, so no tap closes it before the effect has played.
        dialog.SetIsEnableBgClose(false);
        if (!frame.panel)
            return;
        dialog.plateOld = TemplateBinding::Find<platform::ui::Image>(frame.panel, Bind::PlateOld);
        dialog.plateNew = TemplateBinding::Find<platform::ui::Image>(frame.panel, Bind::PlateNew);
        dialog.vfxAnimator = TemplateBinding::Find<platform::anim::Animator>(frame.panel, Bind::Vfx);
        auto* self = &dialog;
        // The reference is kept so that EffectRoutine can activate the button once the effect has
        // ended.
        dialog.btnClose = TemplateBinding::OnClick(frame.panel, Bind::ButtonClose, [self] { self->Close(true); });
    });
}

}
