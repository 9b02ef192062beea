/*
 * Carries a skill from its cut-in to the moment it takes effect. PlayCutin hands the pictures and
 * the callback to BattleVfx, while ExecuteAtEffectMoment creates the effect, suspends until the
 * effect's moment and then passes the skill to the hero's executor. No state is shared between the
 * two: whatever is needed after the wait travels by value in Run.
 */
#include "battle/SkillButtonFlow.h"

#include "battle/BattleVfx.h"
#include "battle/PlayerController.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/SkillVfxController.h"
#include "data/master/SkillData.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/VfxFinishType.h"
#include "platform/core/Log.h"

namespace Brenmar::Battle {

platform::engine::Routine SkillButtonFlow::ExecuteAtEffectMoment(Run run)
{
    // Without a skill the routine ends here, and onExecuted is not called.
    if (!run.skill)
        co_return;
    // An effect id of "None" has no effect to wait for (not the default one).
    if (run.skill->AssetVfxId() != "None") {
        platform::engine::Ref<SkillVfxController> effect(BattleVfx::CreateSkillVfx(run.skill->AssetVfxId(), Pellorin::VfxFinishType::Destory));
        co_await SkillVfxController::WaitExecuteMoment(effect);
    }
    // Looked up after the wait, so the hero is the one present when the skill takes effect.
    auto* hero = PlayerController::Instance();
    if (auto* dispatch = hero ? hero->skillExecutor.get() : nullptr)
        dispatch->OnPlayerSkillExecute(run.skill, run.effectRate, run.cutinImgId, run.isUnit, false, false, false);
    else
        platform::Log::Warning("SkillButtonFlow: no skill dispatch in this battle; skill " + std::to_string(run.skill->skill_id) + " took no effect");
    // Runs even when no executor was found, so the caller's follow-up doesn't depend on the
    // dispatch.
    if (run.onExecuted)
        run.onExecuted();
}

void SkillButtonFlow::PlayCutin(std::string const& standingId, std::optional<std::string> partnerId, std::function<void()> onEnded)
{
    if (!BattleVfx::Instance()) {
        platform::Log::Error("SkillButtonFlow: no effect maker for the skill cut-in");
        if (onEnded)
            onEnded();
        return;
    }
    if (partnerId)
        BattleVfx::OnPlaySkillCutin(standingId, std::move(onEnded), std::string_view(*partnerId));
    else
        BattleVfx::OnPlaySkillCutin(standingId, std::move(onEnded));
}

}
