#pragma once

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/ComponentLifecycle.h"
#include "platform/engine/DebugLines.h"
#include "platform/engine/DestroyQueue.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScratchList.h"
#include "platform/engine/ScreenInfo.h"
#include "platform/engine/ServiceRegistry.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// The headless engine: scenes, scene objects, components, the frame loop,
// time, routines and the services the game reaches statically.
//
// One engine is alive at a time; it is the current engine (Engine::Current)
// from construction to destruction, and installs its own log sink for that
// time. It owns everything of the running game: its random source, and in its
// registry (Services) the device stand-ins, stores, per-game state and the
// seams higher rooms install; static game code reaches them through it (see
// GameService.h for the rule), so each test's fresh engine is a fresh game.
// Everything runs on one thread.
//
// Step(dt) runs one frame; its phases, in order:
//  1. time advances by dt (scaled by the time scale), and input is this
//     frame's (the touch screen takes the frame's share of what the finger
//     did on its first read, so every phase below sees the same touch);
//  2. start steps of the components created before this frame;
//  3. fixed steps: Time::FixedDeltaTime of scaled time per step, from an
//     accumulator (FixedStepClock: none at time scale 0, at most
//     FixedStepClock::MaxStepsPerFrame a frame, the rest of a long hitch
//     dropped with a log line); each step runs the components' fixed steps,
//     then the fixed-step hooks (the physics world: overlaps, then its
//     trigger callbacks);
//  4. frame steps, in component creation order (the animators among them);
//  5. routines (and delayed actions), in start order;
//  6. frame hooks (the tweens), in the order they were added;
//  7. late frame steps;
//  8. scene loads and unloads asked for before this frame complete;
//  9. the destroy flush: everything destroyed during the frame goes, last,
//     since anything destroyed earlier in the frame is still expected to be
//     there until now; then unloaded scenes are freed and called back;
// 10. debug lines whose time is over go.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(Engine const&) = delete;
    Engine& operator=(Engine const&) = delete;

    // The engine alive now, or null.
    static Engine* Current();

    void Step(float deltaSeconds);

    // The application went to the background (true) or came back (false):
    // the live components hear it at once (Component::OnApplicationPause),
    // between frames; the same state twice in a row is told once.
    void SetApplicationPaused(bool paused)
    {
        if (paused == m_applicationPaused)
            return;
        m_applicationPaused = paused;
        m_lifecycle.SendApplicationPause(paused);
    }
    bool IsApplicationPaused() const { return m_applicationPaused; }

    Time& GetTime() { return m_time; }
    Time const& GetTime() const { return m_time; }
    platform::LogSink& Log() { return m_logSink; }
    platform::Random& GetRandom() { return m_random; }
    ScreenInfo& Screen() { return m_screen; }
    DebugLines& GetDebugLines() { return m_debugLines; }
    ServiceRegistry& Services() { return m_services; }
    RoutineRunner& Routines() { return m_routines; }
    ComponentLifecycle& Lifecycle() { return m_lifecycle; }

    // Per-frame steps of platform areas that are not components (the tween
    // runner), run after the routines. A hook added during a frame first runs
    // in the next one. Hooks live as long as the engine; a hook that outlives
    // what it steps must check for it itself.
    void AddFrameHook(std::function<void()> hook);
    // The same for each fixed step (the physics world), run after the
    // components' fixed steps.
    void AddFixedStepHook(std::function<void()> hook);
    FixedStepClock const& FixedSteps() const { return m_fixedClock; }

    // Counters for caches of derived values (the physics world's shapes and
    // bodies): a transform takes the next transform stamp whenever it
    // changes (Transform::ChangedSince), and the structure stamp moves
    // whenever a component is added or removed or an object is reparented.
    std::uint64_t TransformStamp() const { return m_transformStamp; }
    std::uint64_t NextTransformStamp() { return ++m_transformStamp; }
    std::uint64_t StructureStamp() const { return m_structureStamp; }
    void StructureChanged() { ++m_structureStamp; }

    // Scenes (see SceneLoader.h for the exact timing).
    void RegisterScene(std::string name, SceneBuilder builder) { m_scenes.Register(std::move(name), std::move(builder)); }
    bool IsSceneRegistered(std::string_view name) const { return m_scenes.IsRegistered(name); }
    void LoadScene(std::string name, LoadSceneMode mode, MakeActive makeActive, SceneLoader::LoadedCallback onLoaded = {})
    {
        m_scenes.Load(std::move(name), mode, makeActive, std::move(onLoaded));
    }
    bool UnloadScene(std::string_view name, SceneLoader::UnloadedCallback onUnloaded = {})
    {
        return m_scenes.Unload(name, std::move(onUnloaded));
    }
    Scene* FindLoadedScene(std::string_view name) const { return m_scenes.Find(name); }
    // Loaded scenes in load order (not the hidden scene of kept objects).
    std::vector<Scene*> LoadedScenes() const { return m_scenes.Loaded(); }
    Scene* ActiveScene() const { return m_scenes.Active(); }
    void SetActiveScene(Scene& scene) { m_scenes.SetActive(scene); }
    // Keeps the object's root through scene loads (it moves to a hidden scene).
    void KeepThroughSceneLoads(SceneObject& object) { m_scenes.KeepThroughLoads(object); }
    Scene& KeptScene() { return m_scenes.Kept(); }

    // A new active object with a transform of type TTransform (a derived
    // transform for UI objects), under `parent` or at the root of the scene
    // being built / the active scene.
    template<typename TTransform = Transform>
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr)
    {
        return CreateObjectWith(std::move(name), parent, std::make_unique<TTransform>(), StepsOf<TTransform>(), ComponentClassOf<TTransform>());
    }

    // Destroys the object (with its children and components) or the
    // component at the end of this frame, or at the end of the first frame
    // `delaySeconds` of scaled time later. Destroying twice is harmless.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f) { m_destroyQueue.Add(object, delaySeconds); }
    void Destroy(Component& component, float delaySeconds = 0.0f) { m_destroyQueue.Add(component, delaySeconds); }

    // Objects made and destroyed many times a second (a battle's shots) keep
    // their memory and components instead:
    // - Retire destroys the object as Destroy does (the same destruction
    //   steps at the same time; from the flush on every Ref to it, to an
    //   object below it or to one of their components reads empty), but at
    //   the flush the tree is handed to `keep` instead of being freed. It is
    //   then in no scene, takes no step, and is still marked as destroyed;
    //   freeing it later runs nothing. A later Destroy or Retire of the same
    //   object in that frame is skipped, as a second Destroy is.
    // - Reissue puts a retired tree back as a new object: the last child of
    //   `parent` (null: the last root of the scene being built, or the active
    //   scene), with a new identity for Refs, its components given the next
    //   creation numbers in the order they were first made (so every step
    //   visits them after everything made before now, as a fresh copy), and
    //   their creation steps run again after `restore` returns (one build:
    //   OnCreate, OnEnable on an active object, OnStart at the next frame).
    //   The engine restores no field: names, tags, layers, active and enabled
    //   flags, local values and the components' own fields stay as they were
    //   left, and `restore` sets them to what a fresh copy has.
    void Retire(SceneObject& object, DestroyQueue::Keeper keep) { m_destroyQueue.Add(object, 0.0f, std::move(keep)); }
    SceneObject& Reissue(std::unique_ptr<SceneObject> retired, SceneObject* parent, std::function<void(SceneObject&)> const& restore);

    // The first component of type T on an active object that is not being
    // destroyed: loaded scenes in load order, then the kept objects; roots in
    // order, depth first.
    template<typename T>
    T* FindFirstObjectOfType() const
    {
        for (Scene* scene : SearchOrder()) {
            for (SceneObject* root : scene->RootObjects()) {
                if (auto* found = FindInTree<T>(*root))
                    return found;
            }
        }
        return nullptr;
    }
    template<typename T>
    std::vector<T*> FindObjectsOfType() const
    {
        std::vector<T*> found;
        for (Scene* scene : SearchOrder()) {
            for (SceneObject* root : scene->RootObjects()) {
                for (T* match : root->GetComponentsInChildren<T>())
                    if (auto* component = dynamic_cast<Component*>(match); component && !component->Object().IsDestroying())
                        found.push_back(match);
            }
        }
        return found;
    }
    // An object by path: "Scene:Root/Child" in that scene, or "Root/Child"
    // searched in every loaded scene and then the kept objects.
    SceneObject* FindObject(std::string_view path) const;
    // The first active object of that name anywhere.
    SceneObject* FindObjectByName(std::string_view name) const;

    // Object templates.
    void RegisterTemplate(std::string name, TemplateBuilder builder) { m_templates.Register(std::move(name), std::move(builder)); }
    bool IsTemplateRegistered(std::string_view name) const { return m_templates.IsRegistered(name); }
    // Builds a fresh copy of the template under `parent` and returns its root,
    // or null (with a log line) when no template has that name.
    SceneObject* Instantiate(std::string_view templateName, SceneObject* parent = nullptr);
    // The same, returning the copy's component of type T (on its root or
    // below it); a copy without one is destroyed again and null is returned.
    template<typename T>
    T* Instantiate(std::string_view templateName, SceneObject* parent = nullptr)
    {
        SceneObject* root = Instantiate(templateName, parent);
        if (!root)
            return nullptr;
        if (auto* found = root->GetComponentInChildren<T>(IncludeInactive::Yes))
            return found;
        ReportMissingComponent(templateName, *root);
        return nullptr;
    }

private:
    SceneObject& CreateObjectWith(std::string name, SceneObject* parent, std::unique_ptr<Transform> transform, std::uint8_t steps, std::uint32_t componentClass);
    std::vector<Scene*> SearchOrder() const;
    void ReportMissingComponent(std::string_view templateName, SceneObject& root);
    void RunFixedSteps();

    template<typename T>
    static T* FindInTree(SceneObject& object)
    {
        if (!object.ActiveInHierarchy() || object.IsDestroying())
            return nullptr;
        if (auto* found = object.GetComponent<T>())
            return found;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (auto* found = FindInTree<T>(*object.Child(i)))
                return found;
        }
        return nullptr;
    }

    platform::LogSink m_logSink;
    platform::Random m_random;
    platform::Current<platform::LogSink>::Scope m_logScope { m_logSink };
    Engine* m_previous { nullptr };
    Time m_time;
    FixedStepClock m_fixedClock;
    bool m_applicationPaused { false };
    std::uint64_t m_transformStamp { 0 };
    std::uint64_t m_structureStamp { 0 };
    ScreenInfo m_screen;
    DebugLines m_debugLines;
    ServiceRegistry m_services;
    TemplateRegistry m_templates;
    RoutineRunner m_routines { m_time };
    ComponentLifecycle m_lifecycle { m_routines };
    DestroyQueue m_destroyQueue { m_lifecycle, m_time };
    std::deque<std::function<void()>> m_frameHooks;
    std::deque<std::function<void()>> m_fixedStepHooks;
    SceneLoader m_scenes { *this, m_lifecycle, m_destroyQueue };
    // Reissue's walks over the tree and its components.
    ScratchList<SceneObject*> m_reissueTree;
    ScratchList<Component*> m_reissueComponents;
};

}
