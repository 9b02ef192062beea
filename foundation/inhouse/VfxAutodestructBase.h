#pragma once

#include "foundation/inhouse/VfxFinishType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Pellorin {

// Base of effects that end by themselves: each time the object is enabled
// (the concrete classes call OnVfxStart then) the waiting routine starts
// afresh; when it ends, the finish kind is applied. A switched-off effect
// stops waiting (its routine ends with it) and waits again from the start
// when it is switched on.
class VfxAutodestructBase : public platform::engine::Component {
public:
    VfxFinishType finishType { VfxFinishType::Destory };

    VfxFinishType FinishType() const { return finishType; }
    void OverrideFinishType(VfxFinishType type) { finishType = type; }
    platform::engine::RoutineHandle VfxWorking() const { return m_vfxWorking; }

    // Stops the waiting routine if one runs and starts it again.
    virtual void OnVfxStart();
    // Applies the finish kind.
    void OnVfxFinish();

protected:
    // The wait, as a routine on this component.
    virtual platform::engine::Routine OnVfxWorking() = 0;

private:
    static platform::engine::Routine Working(VfxAutodestructBase* self);

    platform::engine::RoutineHandle m_vfxWorking;
};

}
