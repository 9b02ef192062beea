#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

class StateMachineBehaviour;

// Plays an AnimatorController's state machines on a scene object, headless.
//
// - Each time the component is enabled on an active object (so also when its
//   object is activated), every layer starts again in its default state at
//   time 0, and the triggers are cleared.
// - Its frame step, per layer in order: one transition at most (triggered
//   ones use up their trigger; "any state" ones first), judged on the time
//   reached so far; then the state's clock moves by the frame time ×
//   `speed` × the state's speed (scaled time, or unscaled with
//   SetUpdateMode), raising the clip events passed; then the state
//   behaviours' update steps. A trigger nothing uses stays set.
// - Entering a state runs its behaviours' enter steps; leaving it their exit
//   steps, before the next state's enter steps.
// - Unknown triggers, states and layers are logged and ignored; an animator
//   without a controller answers with empty state information.
class Animator : public engine::Component {
public:
    Animator();
    ~Animator() override;

    // Unity-style name hash (CRC-32 of the UTF-8 text), used for state hashes.
    static std::int32_t StringToHash(std::string_view text);

    void SetController(std::shared_ptr<AnimatorController const> controller);
    AnimatorController const* Controller() const { return m_controller.get(); }

    float speed { 1.0f };
    void SetUpdateMode(engine::TimeKind time) { m_timeKind = time; }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    // Plays the state on the layer from `normalizedTime` at once.
    void Play(std::string_view stateName, std::int32_t layerIndex = 0, float normalizedTime = 0.0f);

    std::int32_t LayerCount() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(std::int32_t layerIndex) const;

    // Attaches a behaviour to a state in code (besides those the controller names).
    void AddStateBehaviour(std::int32_t layerIndex, std::string_view stateName, std::unique_ptr<StateMachineBehaviour> behaviour);
    template<typename T>
    T* GetBehaviour() const
    {
        for (auto const& attached : m_behaviours) {
            if (auto* found = dynamic_cast<T*>(attached.behaviour.get()))
                return found;
        }
        return nullptr;
    }

    // One animator step by `deltaSeconds` (the frame step calls it).
    void Update(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    struct LayerRun {
        AnimatorController::State const* state { nullptr };
        ClipPlayback clock;
    };
    struct AttachedBehaviour {
        std::size_t layer;
        std::string state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    enum class Step {
        Enter,
        Update,
        Exit,
    };

    void Rebind();
    void Enter(std::size_t layer, AnimatorController::State const& state, float normalizedTime);
    bool TryTransition(std::size_t layer, std::vector<AnimatorController::Transition> const& transitions);
    AnimatorStateInfo InfoOf(std::size_t layer) const;
    void RunBehaviours(std::size_t layer, Step step, AnimatorStateInfo const& info);
    void MakeControllerBehaviours();
    bool CheckLayer(std::int32_t layerIndex, char const* what) const;

    std::shared_ptr<AnimatorController const> m_controller;
    engine::TimeKind m_timeKind { engine::TimeKind::Scaled };
    std::vector<LayerRun> m_layers;
    std::set<std::string, std::less<>> m_triggers;
    std::vector<AttachedBehaviour> m_behaviours;
};

}
