#pragma once

#include "platform/anim/StateMachineBehaviour.h"

#include <cstdint>
#include <string>

namespace platform::engine {
class Engine;
}

namespace Brenmar::Battle {

// On an enemy's attack sub-state machine: draws the animation variant when
// the script chose none, and forgets it when the machine is left.
class StateMachineRandomEnter : public platform::anim::StateMachineBehaviour {
public:
    std::string hashName { "Random" };
    std::int32_t maxRamdonIndex { 0 };

    void OnStateMachineEnter(platform::anim::Animator& animator, std::int32_t stateMachinePathHash) override;
    void OnStateMachineExit(platform::anim::Animator& animator, std::int32_t stateMachinePathHash) override;
};

// On an enemy's attack, skill attack or death state: tells the enemy the
// state was left (the attack's end, or the death's).
class StateMacnineEnemyExit : public platform::anim::StateMachineBehaviour {
public:
    std::string label;
    std::string hashName;

    void OnStateExit(platform::anim::Animator& animator, platform::anim::AnimatorStateInfo const& info, std::int32_t layerIndex) override;
};

// The names controller files give them. A behaviour has no fields of its
// own in a controller file, so each setting the enemies use is a name:
// "StateMachineRandomEnter[.<parameter>[.<count>]]" and
// "StateMacnineEnemyExit.<label>[.<parameter>]".
struct EnemyStateBehaviours {
    static void Register(platform::engine::Engine& engine);
};

}
