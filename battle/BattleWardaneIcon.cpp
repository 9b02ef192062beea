/*
 * Runs the hero's skill button as a cycle of charging, ready, used and charging again. Setup looks
 * up the skill and its rank row from the logged-in user and starts the charge, a routine that adds
 * up battle time until the rank's active time is passed. A tap on a ready button pauses the battle
 * and plays the cut-in, whose end resumes the battle, restarts the charge and hands the skill to
 * SkillButtonFlow. The flag isSkillActived and the handle m_charge together tell the three states
 * apart, so they have to change together.
 */
#include "battle/BattleWardaneIcon.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BattleTimer.h"
#include "battle/PlayerController.h"
#include "battle/SkillButtonFlow.h"
#include "data/DB.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/player/SkillInfo.h"
#include "data/player/User.h"
#include "data/player/WardaneInfo.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "screens/parts/ImageExtensions.h"

namespace Brenmar::Battle {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

BattleWardaneIcon* BattleWardaneIcon::Attach(platform::engine::SceneObject& object)
{
    auto& icon = object.AddComponent<BattleWardaneIcon>();
    // The click holds a Ref, not a plain pointer, so a tap that arrives after the component is
    // gone does nothing.
    Ref<BattleWardaneIcon> self(&icon);
    icon.buttonIcon = TemplateBinding::OnClick(&object, "", [self] {
        if (self)
            self->OnSkillIconButtonTapped();
    });
    icon.imageSkillIcon = TemplateBinding::Find<platform::ui::Image>(&object, Bind::SkillIcon);
    icon.imageWaitActiveIconCover = TemplateBinding::Find<platform::ui::Image>(&object, Bind::Cover);
    icon.tweenCanvasGroup = TemplateBinding::Find<platform::ui::CanvasGroup>(&object, Bind::Flash);
    return &icon;
}

void BattleWardaneIcon::Setup()
{
    // Each lookup passes null on, so a logged-out user, a missing hero or a hero without a skill
    // all end with an empty button instead of a crash.
    auto const user = Data::DB::IsLoggedIn() ? Data::DB::User() : nullptr;
    wardaneInfo = user ? user->WardaneInfo : nullptr;
    auto const skillInfo = wardaneInfo ? wardaneInfo->GetSkillInfo() : nullptr;
    skillRankData = skillInfo ? skillInfo->GetSkillRankData() : nullptr;
    // The skill is kept only when its rank row exists too, because the charge time and the effect
    // rate come from that row.
    m_skill = skillInfo && skillRankData ? skillInfo->SkillData() : nullptr;
    if (skillInfo && !skillRankData)
        platform::Log::Warning("BattleWardaneIcon: the hero's skill has no rank row; the button stays empty");
    Menu::ImageExtensions::SetSprite(imageSkillIcon.Get(), m_skill ? BattleResource::GetSkillIconSprite(m_skill->AssetIconId()) : Data::DB::GetEmptySprite());
    if (auto* flash = tweenCanvasGroup.Get())
        flash->SetAlpha(0.0f);
    SetupSkillActiveTimer();
}

void BattleWardaneIcon::SetupSkillActiveTimer()
{
    // The old charge stops before the early return, so a button that has lost its skill does not
    // go on charging, and a restart never leaves two routines adding to one timer.
    StopRoutine(m_charge);
    if (!skillRankData || !m_skill)
        return;
    isSkillActived = false;
    skillAcitveTimer = 0.0f;
    if (auto* cover = imageWaitActiveIconCover.Get())
        cover->SetFillAmount(1.0f);
    // The routine runs up to its first wait inside this call, so a skill with no charge time is
    // already ready when the method returns.
    m_charge = StartRoutine(Charge());
}

platform::engine::Routine BattleWardaneIcon::Charge()
{
    while (skillRankData && !isSkillActived) {
        float const activeTime = skillRankData->ActiveTime();
        // No charge time at all is ready at once (and never divides by it).
        if (activeTime <= 0.0f || skillAcitveTimer > activeTime) {
            isSkillActived = true;
            if (auto* cover = imageWaitActiveIconCover.Get())
                cover->SetFillAmount(0.0f);
            PlayReadyFlash();
            co_return;
        }
        co_await platform::engine::NextFrame();
        if (BattleManager::IsStateInBattle()) {
            // The rate is read anew each frame, so a change in the middle of a charge counts from
            // then on. A rate of 1 doubles the step and halves the wait.
            skillAcitveTimer += GetEngine().GetTime().DeltaTime() * (1.0f + PlayerController::GetSkillChargeSpeedRate());
            if (auto* cover = imageWaitActiveIconCover.Get())
                cover->SetFillAmount(SkillActiveRate());
        }
    }
}

float BattleWardaneIcon::SkillActiveRate() const
{
    if (!skillRankData || !m_skill)
        return 1.0f;
    float const activeTime = skillRankData->ActiveTime();
    if (activeTime <= 0.0f)
        return 0.0f;
    // With 1.5 s of 3 s charged this gives 0.5. The clamp is needed because the last step carries
    // the timer past the active time.
    return std::clamp(1.0f - skillAcitveTimer / activeTime, 0.0f, 1.0f);
}

void BattleWardaneIcon::OnImmediateSkillActive()
{
    if (!skillRankData || !m_skill)
        return;
    // Left running, the routine would wake once more and push the timer past the exact value set
    // below.
    StopRoutine(m_charge);
    isSkillActived = true;
    skillAcitveTimer = skillRankData->ActiveTime();
    if (auto* cover = imageWaitActiveIconCover.Get())
        cover->SetFillAmount(0.0f);
}

void BattleWardaneIcon::PlayReadyFlash()
{
    auto* group = tweenCanvasGroup.Get();
    if (!group)
        return;
    // An earlier flash is killed and the alpha and scale are put back, so the new one starts from
    // its first frame and two do not drive the same object.
    m_flash.Kill();
    auto& transform = group->Object().GetTransform();
    group->SetAlpha(0.0f);
    transform.SetLocalScale({ 1.0f, 1.0f, 1.0f });
    // The tween callbacks hold a Ref because they can outlast the canvas group; alpha then does
    // nothing and readAlpha gives 0.
    Ref<platform::ui::CanvasGroup> target(group);
    auto alpha = [target](float value) {
        if (auto* shown = target.Get())
            shown->SetAlpha(value);
    };
    auto readAlpha = [target] { return target ? target->Alpha() : 0.0f; };
    // Not a screen fade (the driver would wait for it): a plain value tween.
    auto rise = platform::tween::Tweens::To<float>(readAlpha, alpha, FlashAlpha, FlashInSeconds).SetEase(platform::tween::Ease::OutExpo);
    // The fall starts only when the rise is done: 0.3 s up to an alpha of 0.5 and 0.7 s down, 1.0
    // s in all against 1.2 s of growth.
    rise.OnComplete([readAlpha, alpha] {
        platform::tween::Tweens::To<float>(readAlpha, alpha, 0.0f, FlashOutSeconds).SetEase(platform::tween::Ease::OutExpo);
    });
    auto flash = platform::tween::Tweens::Sequence();
    flash.Append(platform::tween::TransformTweens::DOScale(transform, FlashScale, FlashScaleSeconds).SetEase(platform::tween::Ease::OutExpo));
    flash.Join(rise);
    // The end of the sequence sets alpha 0 and scale 1 outright, so the next flash finds the
    // object at rest.
    flash.SetUpdate(platform::engine::TimeKind::Unscaled).SetLink(group->Object()).OnComplete([target, alpha] {
        alpha(0.0f);
        if (auto* shown = target.Get())
            shown->Object().GetTransform().SetLocalScale({ 1.0f, 1.0f, 1.0f });
    });
    m_flash = flash;
}

void BattleWardaneIcon::OnSkillIconButtonTapped()
{
    if (!BattleManager::IsStateInBattle() || BattleTimer::IsPause() || !isSkillActived || !m_skill || !skillRankData)
        return;
    // Cleared before the cut-in starts, so a second tap is refused. The charge routine has ended
    // by now, which makes IsUsed true until the cut-in is over.
    isSkillActived = false;
    BattleTimer::Pause(false);
    Audio::AudioManager::OnPlayVoice(BattleResource::GetAudioClipBrenmarSkillVoice());
    Ref<BattleWardaneIcon> self(this);
    // The skill and its rate are fixed at the tap and travel by value into the callback, so they
    // do not depend on the button's later state.
    SkillButtonFlow::Run run { m_skill, skillRankData->EffectRate(), std::string(ResourceLoader::BrenmarUnitStandingAssetId()), false, {} };
    SkillButtonFlow::PlayCutin(run.cutinImgId, std::nullopt, [self, run] {
        // Unpausing comes before the check on the button, or a button destroyed during the cut-in
        // would leave the battle paused for good.
        BattleTimer::Unpause();
        if (!self)
            return;
        // The next charge begins as the battle resumes and does not wait for the skill's effect to
        // land.
        self->SetupSkillActiveTimer();
        self->StartRoutine(SkillButtonFlow::ExecuteAtEffectMoment(run));
    });
}

}
