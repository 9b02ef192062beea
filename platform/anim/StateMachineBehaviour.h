#pragma once

#include "platform/anim/Forward.h"

#include <cstdint>

namespace platform::anim {

// Code attached to a state of an animator: told when the state is entered,
// at each animator step while it plays, and when it is left. Attached to a
// sub-state machine instead, it is told when the machine is entered and
// left (`stateMachinePathHash` is Animator::StringToHash of
// "<layer>.<machine>", with the machines around it between). Each animator
// has its own instances; the animator's object and its components are
// reached through the animator.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, AnimatorStateInfo const&, std::int32_t /*layerIndex*/) { }
    // The default does nothing and marks the behaviour as one without an
    // update, which the animator then stops calling: an override does not
    // call it.
    virtual void OnStateUpdate(Animator&, AnimatorStateInfo const&, std::int32_t /*layerIndex*/) { m_noUpdate = true; }
    virtual void OnStateExit(Animator&, AnimatorStateInfo const&, std::int32_t /*layerIndex*/) { }
    virtual void OnStateMachineEnter(Animator&, std::int32_t /*stateMachinePathHash*/) { }
    virtual void OnStateMachineExit(Animator&, std::int32_t /*stateMachinePathHash*/) { }

    // True once the default update ran.
    bool HasNoUpdate() const { return m_noUpdate; }

private:
    bool m_noUpdate { false };
};

}
