#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tracked.h"

#include <functional>
#include <string_view>
#include <vector>

namespace platform::engine {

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
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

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
    friend class SceneObject;

    SceneObject* m_object { nullptr };
    bool m_enabled { true };
    bool m_created { false };
    bool m_live { false }; // OnEnable ran and OnDisable has not
    bool m_started { false };
    bool m_destroyed { false };
    std::vector<std::function<void()>> m_destroyedListeners;
};

}

#include "platform/engine/SceneObject.h"
