#pragma once

#include "platform/physics/Forward.h"

namespace platform::physics {

// A body and a trigger area it entered or left.
struct TriggerContact {
    Body& body;
    Collider& trigger;
};

// Implemented by components that want to hear of trigger contacts: those on
// the body's object and those on the trigger's object are called (see
// PhysicsWorld for the order). A component derives from Component and this.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(TriggerContact const&) { }
    virtual void OnTriggerExit(TriggerContact const&) { }
};

}
