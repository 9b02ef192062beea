/*
 * Loads and unloads are queued as operations, and CompleteDue carries them out on a later frame. A
 * load runs the registered builder with its scene on top of the build target stack, so Target
 * sends new roots there. An unload moves the scene from the loaded list to the unloading list and
 * queues its roots for destruction; FinishUnloads, called after the destroy flush, then frees it
 * and calls back. The active scene is held by a Ref and is replaced as scenes come and go.
 */
#include "platform/engine/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/engine/ComponentLifecycle.h"
#include "platform/engine/DestroyQueue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <exception>

namespace platform::engine {

struct SceneLoader::Operation {
    enum class Kind {
        Load,
        Unload,
    };
    Kind kind { Kind::Load };
    std::string name;
    LoadSceneMode mode { LoadSceneMode::Additive };
    bool makeActive { false };
    LoadedCallback onLoaded;
    UnloadedCallback onUnloaded;
    std::int64_t requestFrame { 0 };
};

namespace {

// Game callbacks run inside the frame; an error in one is logged and the frame goes on.
template<typename Function>
void Guarded(char const* what, std::string const& name, Function&& function)
{
    try {
        function();
    } catch (std::exception const& error) {
        platform::Log::Error(std::string("SceneLoader: ") + what + " of scene '" + name + "' failed: " + error.what());
    } catch (...) {
        platform::Log::Error(std::string("SceneLoader: ") + what + " of scene '" + name + "' failed");
    }
}

}

// The kept scene takes handle 0 while made scenes count up from 1. It never enters the loaded
// list, so Find, Loaded and a replacing load pass over it.
SceneLoader::SceneLoader(Engine& engine, ComponentLifecycle& lifecycle, DestroyQueue& destroyQueue)
    : m_engine(engine)
    , m_lifecycle(lifecycle)
    , m_destroyQueue(destroyQueue)
    , m_kept(new Scene("KeptThroughLoads", 0))
{
}

SceneLoader::~SceneLoader() = default;

void SceneLoader::Register(std::string name, SceneBuilder builder) { m_builders[std::move(name)] = std::move(builder); }

bool SceneLoader::IsRegistered(std::string_view name) const { return m_builders.find(name) != m_builders.end(); }

void SceneLoader::Load(std::string name, LoadSceneMode mode, MakeActive makeActive, LoadedCallback onLoaded)
{
    if (!IsRegistered(name))
        platform::Log::Error("SceneLoader: no scene named '" + name + "' is registered; its load will complete with no scene");
    auto operation = std::make_unique<Operation>();
    operation->kind = Operation::Kind::Load;
    operation->name = std::move(name);
    operation->mode = mode;
    operation->makeActive = makeActive == MakeActive::Yes;
    operation->onLoaded = std::move(onLoaded);
    operation->requestFrame = m_engine.GetTime().FrameCount();
    m_operations.push_back(std::move(operation));
}

bool SceneLoader::Unload(std::string_view name, UnloadedCallback onUnloaded)
{
    // Looks at loaded scenes only: while a scene's load is still queued, this returns false and
    // queues nothing.
    if (!Find(name))
        return false;
    auto operation = std::make_unique<Operation>();
    operation->kind = Operation::Kind::Unload;
    operation->name = std::string(name);
    operation->onUnloaded = std::move(onUnloaded);
    operation->requestFrame = m_engine.GetTime().FrameCount();
    m_operations.push_back(std::move(operation));
    return true;
}

bool SceneLoader::IsLoadPending(std::string_view name) const
{
    return std::any_of(m_operations.begin(), m_operations.end(), [&](auto const& operation) {
        return operation->kind == Operation::Kind::Load && operation->name == name;
    });
}

Scene* SceneLoader::Find(std::string_view name) const
{
    for (auto const& scene : m_loaded) {
        if (scene->Name() == name)
            return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneLoader::Loaded() const
{
    std::vector<Scene*> scenes;
    scenes.reserve(m_loaded.size());
    for (auto const& scene : m_loaded)
        scenes.push_back(scene.get());
    return scenes;
}

Scene* SceneLoader::Active() const { return m_active.Get(); }

void SceneLoader::SetActive(Scene& scene)
{
    // A scene that has begun to unload, or the kept scene, is ignored and the current choice
    // stands.
    if (scene.IsLoaded() && &scene != m_kept.get())
        m_active = &scene;
}

Scene& SceneLoader::MakeScene(std::string name)
{
    m_loaded.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), m_nextHandle++)));
    Scene& made = *m_loaded.back();
    // With no active scene, the new one takes the role even if its load asked for MakeActive::No.
    if (!m_active)
        m_active = &made;
    return made;
}

Scene& SceneLoader::Target()
{
    // The innermost build wins over the active scene, so an additive load fills its own scene
    // while another stays active.
    if (!m_buildTargets.empty())
        return *m_buildTargets.back();
    if (Scene* active = m_active.Get())
        return *active;
    if (!m_loaded.empty()) {
        m_active = m_loaded.front().get();
        return *m_loaded.front();
    }
    return MakeScene("Untitled");
}

void SceneLoader::KeepThroughLoads(SceneObject& object)
{
    // Ownership of a whole tree sits with its root, so asking to keep a child keeps everything
    // under its topmost parent.
    SceneObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    if (root->GetScene() == m_kept.get() || root->IsDestroying())
        return;
    // Detach hands over ownership, and the object must be held here until Append gives it to the
    // kept scene.
    auto owned = root->Detach();
    if (!owned)
        return;
    root->SetSceneRecursive(m_kept.get());
    m_kept->m_roots.Append(std::move(owned));
}

void SceneLoader::CompleteDue(std::int64_t frame)
{
    // Only what was asked for before this frame; requests made by the
    // callbacks below wait for the next one.
    std::vector<std::unique_ptr<Operation>> due;
    // A request from frame 7 is not due at frame 7 (7 < 7 is false) but is at frame 8. Both lists
    // keep request order, and m_operations is replaced before any callback runs, so new requests
    // are added to the fresh list.
    std::vector<std::unique_ptr<Operation>> later;
    for (auto& operation : m_operations)
        (operation->requestFrame < frame ? due : later).push_back(std::move(operation));
    m_operations = std::move(later);
    for (auto& operation : due) {
        if (operation->kind == Operation::Kind::Load) {
            CompleteLoad(*operation);
        } else if (Scene* scene = Find(operation->name)) {
            BeginUnload(*scene, std::move(operation->onUnloaded));
        } else if (operation->onUnloaded) {
            // Already gone (a replacing load took it): nothing left to unload.
            Guarded("the unload callback", operation->name, operation->onUnloaded);
        }
    }
}

void SceneLoader::CompleteLoad(Operation& operation)
{
    auto builder = m_builders.find(operation.name);
    if (builder == m_builders.end()) {
        // Nothing to replace them with: the loaded scenes stay.
        if (operation.onLoaded)
            Guarded("the load callback", operation.name, [&] { operation.onLoaded(nullptr); });
        return;
    }
    // Works on a copy, because the builder may call Register for its own name and replace the
    // stored function while it runs.
    SceneBuilder build = builder->second;
    // Old scenes leave before the new one is made, so it cannot be caught by its own replacement.
    // Loaded returns a separate list, which stays valid while BeginUnload erases from m_loaded.
    if (operation.mode == LoadSceneMode::Single) {
        for (Scene* scene : Loaded())
            BeginUnload(*scene, {});
    }
    Scene& scene = MakeScene(operation.name);
    // Goes null if the scene is destroyed during the build; the check below then ends the load
    // before the reference is used again.
    Ref<Scene> sceneRef(&scene);
    m_buildTargets.push_back(&scene);
    m_lifecycle.BeginBuild();
    Guarded("the build", operation.name, [&] { build(m_engine, scene); });
    // Reached even when the builder throws, since Guarded swallows the exception; the target stack
    // and the BeginBuild/EndBuild pair stay balanced. A partly built scene remains loaded.
    m_buildTargets.pop_back();
    m_lifecycle.EndBuild();
    if (!sceneRef)
        return;
    if (operation.makeActive || operation.mode == LoadSceneMode::Single)
        SetActive(scene);
    if (operation.onLoaded)
        Guarded("the load callback", operation.name, [&] { operation.onLoaded(sceneRef.Get()); });
}

void SceneLoader::BeginUnload(Scene& scene, UnloadedCallback onUnloaded)
{
    auto found = std::find_if(m_loaded.begin(), m_loaded.end(), [&](auto const& loaded) { return loaded.get() == &scene; });
    if (found == m_loaded.end())
        return;
    // Cleared first so that SetActive refuses the scene from here on.
    scene.m_loaded = false;
    m_unloading.push_back({ std::move(*found), std::move(onUnloaded) });
    m_loaded.erase(found);
    // The Scene itself must outlive its queued roots, so m_unloading owns it until FinishUnloads.
    for (SceneObject* root : scene.RootObjects())
        m_destroyQueue.Add(*root, 0.0f);
    if (m_active.Get() == &scene) {
        m_active.Reset();
        if (!m_loaded.empty())
            m_active = m_loaded.front().get();
    }
}

void SceneLoader::FinishUnloads()
{
    if (m_unloading.empty())
        return;
    // Callbacks run from this local list, so an unload begun meanwhile lands in m_unloading
    // without disturbing the loop.
    auto finished = std::move(m_unloading);
    m_unloading.clear();
    for (auto& unloading : finished) {
        // Anything placed into the scene during the flush goes with it.
        while (unloading.scene->RootCount() > 0)
            m_destroyQueue.DestroyNow(*unloading.scene->RootObjects().front());
    }
    // A second pass, so every scene in the batch is emptied before the first callback runs. The
    // name is copied because the scene is freed before its callback, which Guarded may need to
    // name in the log.
    for (auto& unloading : finished) {
        std::string const name = unloading.scene->Name();
        unloading.scene.reset();
        if (unloading.onUnloaded)
            Guarded("the unload callback", name, unloading.onUnloaded);
    }
}

void SceneLoader::DestroyAll()
{
    // Queued requests are dropped without their callbacks, and the unload callbacks still waiting
    // in m_unloading are discarded too.
    m_operations.clear();
    for (Scene* scene : Loaded())
        BeginUnload(*scene, {});
    while (m_kept->RootCount() > 0)
        m_destroyQueue.DestroyNow(*m_kept->RootObjects().front());
    for (auto& unloading : m_unloading) {
        while (unloading.scene->RootCount() > 0)
            m_destroyQueue.DestroyNow(*unloading.scene->RootObjects().front());
    }
    m_unloading.clear();
}

}
