#include "battle/SkillVfxController.h"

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

}
