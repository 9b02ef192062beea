#pragma once

#include "platform/engine/BlockPool.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tracked.h"
#include "platform/engine/TypeSlot.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform::engine {

// Per target class T, by component class number: where T lies inside a
// component of that class (a byte offset), or one of the two marks below.
inline constexpr std::int32_t ComponentCastUnknown = INT32_MIN;
inline constexpr std::int32_t ComponentCastNone = INT32_MIN + 1;
template<typename T>
struct ComponentCasts {
    static inline std::vector<std::int32_t> offsets;
};

// A piece of behaviour on a scene object. Game classes derive from it and
// override the steps they need. Components are made only by
// SceneObject::AddComponent (the object owns them), so Object() is valid from
// the first step on — but not inside the constructor.
//
// Lifecycle, in this order (the one test of Engine_test pins it):
// - OnCreate: once, when the component is on an active object. Outside a
//   scene or template build it runs inside AddComponent; inside a build it
//   runs after the builder returns, for every component of the build in the
//   order they were added, so a builder can set fields first. On an inactive
//   object it waits until the object first becomes active.
// - OnEnable: right after OnCreate, and each time the component becomes
//   enabled on an active object again.
// - OnStart: once, at the start of the first frame after OnCreate (so after
//   the creation steps of everything built with it), before its first
//   OnFrame; it waits while the component is disabled.
// - OnFixedStep: on each fixed step (Time::FixedDeltaTime, 0.02 s by
//   default), zero or more times a frame, before the physics world steps.
// - OnFrame, then the routines, then OnLateFrame: once a frame each, in the
//   order the components were created.
// - OnDisable: when the component is disabled, its object deactivated, or
//   before OnDestroy. Its routines end then.
// - OnDestroy: once, at the end of the frame in which Destroy was asked for,
//   only when OnCreate ran. The destroyed listeners fire after it, once.
// Objects waiting to be destroyed get no OnStart, OnFrame or OnLateFrame.
// OnApplicationPause is outside the frame: every live component (enabled,
// on an active object, not being destroyed) hears at once, in creation
// order, that the application went to the background (true) or came back
// (false); see Engine::SetApplicationPaused.
//
// A class has a per-frame step (OnFixedStep, OnFrame, OnLateFrame) or the
// pause step by overriding it, and nothing more: AddComponent reads which of
// them the class overrides (ComponentSteps below), and the engine keeps one
// list per step of the live components that have it, so a component costs
// nothing in a step it does not override.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    // Components come from the block pool: those of one class lie together in
    // the order they were made, so a step walk reads them in order. A class
    // aligned wider than the heap's own alignment comes from the heap.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept { ::operator delete(block, alignment); }

    SceneObject& Object() const { return *m_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and created.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_started; }

    template<typename T>
    T* GetComponent() const;
    template<typename T>
    T* GetComponentInChildren(IncludeInactive include = IncludeInactive::No) const;
    template<typename T>
    std::vector<T*> GetComponentsInChildren(IncludeInactive include = IncludeInactive::No) const;
    template<typename T>
    T* GetComponentInParent(std::string_view tagContains = {}) const;

    // Routines this component owns (see Routine.h and RoutineRunner.h). On a
    // component that is not active and enabled nothing starts: a warning is
    // logged and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Runs `action` after `seconds` on this component's frame loop; it is a
    // routine of this component, so it never runs once the component is
    // disabled or destroyed.
    RoutineHandle RunAfter(float seconds, std::function<void()> action, TimeKind time = TimeKind::Scaled);

    // Called once when this component is destroyed (after OnDestroy).
    void AddDestroyedListener(std::function<void()> listener);

protected:
    virtual void OnCreate() { }
    virtual void OnEnable() { }
    virtual void OnStart() { }
    virtual void OnFixedStep() { }
    virtual void OnFrame() { }
    virtual void OnLateFrame() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnApplicationPause(bool /*paused*/) { }

private:
    friend class ComponentLifecycle;
    friend class RoutineRunner;
    friend class SceneObject;
    friend class Engine;
    template<typename T>
    friend T* ComponentAs(Component* component);

    SceneObject* m_object { nullptr };
    // The object's engine, kept here so a step that asks for it (its time,
    // its services) reads only its own component.
    Engine* m_engine { nullptr };
    std::uint64_t m_sequence { 0 }; // creation order, which every step list keeps
    std::uint8_t m_steps { 0 };     // the steps the class overrides (ComponentSteps)
    std::uint8_t m_listed { 0 };    // the step lists it is in now
    bool m_enabled { true };
    bool m_created { false };
    bool m_live { false }; // OnEnable ran and OnDisable has not
    bool m_started { false };
    bool m_destroyed { false };
    // The component's own class (ComponentClassOf), set when it is added.
    std::uint32_t m_class { 0 };
    // Its first started routine that has not ended (the runner's slot + 1; 0
    // for none): the runner links an owner's routines through their entries,
    // so starting and stopping them looks nothing up.
    mutable std::uint32_t m_firstRoutine { 0 };
    std::vector<std::function<void()>> m_destroyedListeners;
};

// The number that names a component class in look-ups.
template<typename T>
std::uint32_t ComponentClassOf()
{
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<std::uint32_t>(TypeSlot<Component>::Of<T>());
}

// What dynamic_cast<T*>(component) gives, at the cost of an index once it has
// been asked for one pair of classes: for an object of class C the answer (and
// where the T inside it lies) is the same for every C, so it is kept per T,
// by C's number. A component whose class is not known (0) is cast as before.
// Only whole components are asked: one leaves its object's list before it dies.
template<typename T>
T* ComponentAs(Component* component)
{
    if (!component)
        return nullptr;
    std::uint32_t const kind = component->m_class;
    if (kind == 0)
        return dynamic_cast<T*>(component);
    auto& offsets = ComponentCasts<std::remove_cv_t<T>>::offsets;
    if (kind < offsets.size()) {
        std::int32_t const offset = offsets[kind];
        if (offset == ComponentCastNone)
            return nullptr;
        if (offset != ComponentCastUnknown)
            return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(component) + offset));
    } else {
        offsets.resize(kind + 1, ComponentCastUnknown);
    }
    T* const cast = dynamic_cast<T*>(component);
    offsets[kind] = cast ? static_cast<std::int32_t>(reinterpret_cast<char const volatile*>(cast) - reinterpret_cast<char const volatile*>(component))
                         : ComponentCastNone;
    return cast;
}

// The steps a component class overrides, read once per class from its own
// declarations: a class that declares (or inherits from a game class) an
// override of a step has it, whatever the override's access. The probe
// derives from the class, so a final class cannot be probed and is taken as
// having every step (correct, only slower).
enum StepBit : std::uint8_t {
    FixedStepBit = 1,
    FrameStepBit = 2,
    LateFrameStepBit = 4,
    ApplicationPauseBit = 8,
    FrameLoopBits = FixedStepBit | FrameStepBit | LateFrameStepBit,
    AllStepBits = FrameLoopBits | ApplicationPauseBit,
};

template<typename T>
struct ComponentSteps : T {
    // True when the name found from T is still Component's own declaration;
    // an override that is private in T cannot be named, which also means T overrides it.
    static constexpr std::uint8_t Mask()
    {
        std::uint8_t mask = 0;
        if (!requires { requires std::is_same_v<decltype(&ComponentSteps::OnFixedStep), void (Component::*)()>; })
            mask |= FixedStepBit;
        if (!requires { requires std::is_same_v<decltype(&ComponentSteps::OnFrame), void (Component::*)()>; })
            mask |= FrameStepBit;
        if (!requires { requires std::is_same_v<decltype(&ComponentSteps::OnLateFrame), void (Component::*)()>; })
            mask |= LateFrameStepBit;
        if (!requires { requires std::is_same_v<decltype(&ComponentSteps::OnApplicationPause), void (Component::*)(bool)>; })
            mask |= ApplicationPauseBit;
        return mask;
    }
};

template<typename T>
constexpr std::uint8_t StepsOf()
{
    static_assert(std::is_base_of_v<Component, T>);
    if constexpr (std::is_final_v<T>)
        return AllStepBits;
    else
        return ComponentSteps<T>::Mask();
}

}

#include "platform/engine/SceneObject.h"
