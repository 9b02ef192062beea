#include "ui/UserRankSource.h"
#include "ui/UserRankUpDialog.h"

#include "foundation/AnimatorExtensions.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/ScreenTouch.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

using platform::engine::Ref;
using platform::engine::Routine;

char const* const UserRankUpDialog::EffectControllerJson = R"({
  "name": "UserRankUpEffect",
  "clips": [ { "name": "rankup_effect", "length": 2.0 } ],
  "layers": [ { "name": "Base Layer", "defaultState": "RankUp",
    "states": [ { "name": "RankUp", "clip": "rankup_effect" } ] } ]
})";

std::string UserRankUpDialog::PlateAssetId(std::int32_t rank)
{
    return Format("Icon_RankUPEffect_{0}", rank);
}

void UserRankUpDialog::OnOpen()
{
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
        if (auto sprite = ResourceLoader::GetSprite(AssetType::RankPlateIcon, PlateAssetId(plateRank)))
            image->SetSprite(*sprite);
    };
    show(plateOld, rank - 1);
    show(plateNew, rank);
}

void UserRankUpDialog::OnOpened()
{
    MenuAudio::Effect(vfxSound);
    if (auto* animator = vfxAnimator.Get())
        animator->Object().SetActive(true);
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
    while (endTime >= timer) {
        timer += dialog->GetEngine().GetTime().DeltaTime();
        co_await platform::engine::NextFrame();
    }
    if (auto* button = dialog->btnClose.Get())
        button->Object().SetActive(true);
    while (!ScreenTouch::IsTouched())
        co_await platform::engine::NextFrame();
    if (onCompleted)
        onCompleted();
}

void UserRankUpDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<UserRankUpDialog>(e, frame, { 1000.0f, 1000.0f });
        // Only the effect routine closes it, so no tap closes it before the effect has played.
        dialog.SetIsEnableBgClose(false);
        dialog.plateOld = &UiBuilder::Centered(e, "PlateOld", frame.panel, { 300.0f, 300.0f }, { -250.0f, 100.0f })
                               .Object()
                               .AddComponent<platform::ui::Image>();
        dialog.plateNew = &UiBuilder::Centered(e, "PlateNew", frame.panel, { 300.0f, 300.0f }, { 250.0f, 100.0f })
                               .Object()
                               .AddComponent<platform::ui::Image>();
        auto& vfx = UiBuilder::Stretch(e, "Vfx", frame.panel).Object();
        auto& animator = vfx.AddComponent<platform::anim::Animator>();
        auto parsed = platform::anim::AnimatorControllerLoader::Parse(EffectControllerJson, "UserRankUpEffect");
        if (parsed.controller)
            animator.SetController(parsed.controller);
        else
            platform::Log::Error(parsed.error);
        vfx.SetActive(false);
        dialog.vfxAnimator = &animator;
        auto* self = &dialog;
        auto& close = UiBuilder::AddButton(e, "ButtonClose", frame.panel, { 360.0f, 100.0f }, { 0.0f, -400.0f },
            [self] { self->Close(true); }, "閉じる");
        close.Object().SetActive(false);
        dialog.btnClose = &close;
    });
}

}
