#pragma once

#include "foundation/inhouse/VfxFinishType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <optional>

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
    // Seconds of scaled time left of the current wait; none while no wait
    // runs or before its length is known (the driver lists this).
    std::optional<float> RemainingSeconds() const;

    // Stops the waiting routine if one runs and starts it again.
    virtual void OnVfxStart();
    // Applies the finish kind.
    void OnVfxFinish();

protected:
    // The wait, as a routine on this component.
    virtual platform::engine::Routine OnVfxWorking() = 0;
    // Called by the wait when it knows how long it lasts.
    void WillEndAfter(float seconds);

private:
    static platform::engine::Routine Working(VfxAutodestructBase* self);

    platform::engine::RoutineHandle m_vfxWorking;
    std::optional<double> m_endsAt;
};

}
