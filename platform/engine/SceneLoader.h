#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

enum class LoadSceneMode {
    Additive, // next to the loaded scenes
    Single,   // replacing all loaded scenes (objects kept through loads stay)
};

// Whether a load makes its scene the active one (a Single load always does).
enum class MakeActive {
    No,
    Yes,
};

// Builds the scene's root objects and components. Objects created without a
// parent while it runs go into the scene being built.
using SceneBuilder = std::function<void(Engine&, Scene&)>;

// The scene registry and the asynchronous loads and unloads.
// - A load or unload asked for in frame N completes in frame N + 1 (or in the
//   first frame after a request made between frames), never inside the call.
// - A load of a name with no builder logs an error and completes on the same
//   later frame with no scene (the callback gets null), so callers never hang;
//   a replacing load of such a name leaves the loaded scenes as they are.
// - A load builds the scene, runs the creation steps of what it built, makes
//   it active when asked (a Single load always does), then calls back; the
//   start steps follow at the next frame.
// - An unload takes the scene out of the loaded list at once when it
//   completes, destroys its objects in that frame's flush and then calls back.
// - When the active scene goes, the first loaded scene becomes active.
class SceneLoader {
public:
    using LoadedCallback = std::function<void(Scene*)>;
    using UnloadedCallback = std::function<void()>;

    SceneLoader(Engine& engine, ComponentLifecycle& lifecycle, DestroyQueue& destroyQueue);
    ~SceneLoader();

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    void Load(std::string name, LoadSceneMode mode, MakeActive makeActive, LoadedCallback onLoaded);
    // Returns false (and calls nothing) when no scene of that name is loaded.
    bool Unload(std::string_view name, UnloadedCallback onUnloaded);
    bool IsLoadPending(std::string_view name) const;

    Scene* Find(std::string_view name) const;
    std::vector<Scene*> Loaded() const;
    Scene* Active() const;
    void SetActive(Scene& scene);
    // The hidden scene that holds objects kept through scene loads.
    Scene& Kept() { return *m_kept; }
    // The scene new root objects go to: the one being built, else the active one
    // (an empty scene named "Untitled" is made when none is loaded).
    Scene& Target();
    void KeepThroughLoads(SceneObject& object);

    // Frame phase: completes the loads and unloads that are due.
    void CompleteDue(std::int64_t frame);
    // After the destroy flush: frees unloaded scenes and calls their callbacks.
    void FinishUnloads();
    // Engine shutdown: destroys every scene now.
    void DestroyAll();

private:
    struct Operation;
    void CompleteLoad(Operation& operation);
    void BeginUnload(Scene& scene, UnloadedCallback onUnloaded);
    Scene& MakeScene(std::string name);

    Engine& m_engine;
    ComponentLifecycle& m_lifecycle;
    DestroyQueue& m_destroyQueue;
    std::map<std::string, SceneBuilder, std::less<>> m_builders;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_kept;
    Ref<Scene> m_active;
    std::vector<Scene*> m_buildTargets;
    std::vector<std::unique_ptr<Operation>> m_operations;
    struct Unloading {
        std::unique_ptr<Scene> scene;
        UnloadedCallback onUnloaded;
    };
    std::vector<Unloading> m_unloading;
    int m_nextHandle { 1 };
};

}
