#pragma once

#include "platform/anim/Forward.h"

#include <cstdint>

namespace platform::anim {

// Code attached to a state of an animator: told when the state is entered,
// at each animator step while it plays, and when it is left. Each animator
// has its own instances.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, AnimatorStateInfo const&, std::int32_t /*layerIndex*/) { }
    virtual void OnStateUpdate(Animator&, AnimatorStateInfo const&, std::int32_t /*layerIndex*/) { }
    virtual void OnStateExit(Animator&, AnimatorStateInfo const&, std::int32_t /*layerIndex*/) { }
};

}
