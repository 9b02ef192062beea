/*
 * Tells when a skill effect is over and makes a routine wait for the moment its skill takes
 * effect, either a set time or the effect's end.
 */
#include "battle/SkillVfxController.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/VfxAutodestructBase.h"
#include "platform/engine/SceneObject.h"

namespace Brenmar::Battle {

bool SkillVfxController::IsFinished() const
{
    auto const& object = Object();
    if (object.IsDestroying() || !object.ActiveInHierarchy())
        return true;
    auto const* life = object.GetComponent<Pellorin::VfxAutodestructBase>();
    return !life || !life->IsRoutineRunning(life->VfxWorking());
}

platform::engine::Routine SkillVfxController::WaitExecuteMoment(platform::engine::Ref<SkillVfxController> effect)
{
    auto* shown = effect.Get();
    if (!shown)
        co_return;
    if (shown->AudioSe())
        Audio::AudioManager::OnPlaySE(shown->AudioSe());
    if (shown->IsExctuteEnd()) {
        // Checks through the Ref instead of the raw pointer, so an effect destroyed during the
        // wait counts as finished and the routine goes on.
        auto ended = platform::engine::WaitUntilCondition([effect] { return IsFinished(effect); });
        co_await ended;
    } else {
        co_await platform::engine::WaitSeconds(shown->ExctuteTiming());
    }
}

}
