/*
 * Looks up, loads and unloads scenes by name on the engine that GameEngine() returns at the time
 * of each call; no state is kept here. Load and Unload first settle the case where there is
 * nothing to do, calling back at once, and otherwise leave the work and the callback to the
 * engine.
 */
#include "foundation/SceneManagerUtil.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

namespace Brenmar {

// `what` names the calling function in the log line. IsLoaded and GetRootObjectsOf do not come
// through here: without an engine they quietly give false and nullopt.
platform::engine::Engine* SceneManagerUtil::RequireEngine(char const* what)
{
    auto* engine = platform::engine::GameEngine();
    if (!engine)
        platform::Log::Error(std::string("SceneManagerUtil: ") + what + " with no engine running");
    return engine;
}

void SceneManagerUtil::ReportMissing(char const* what, std::string_view sceneName, bool loaded)
{
    platform::Log::Error(std::string("SceneManagerUtil: ") + what + ": scene '" + std::string(sceneName) + "' "
        + (loaded ? "has no root object with the requested component" : "is not loaded"));
}

bool SceneManagerUtil::IsLoaded(std::string_view sceneName)
{
    auto* engine = platform::engine::GameEngine();
    return engine && engine->FindLoadedScene(sceneName);
}

std::vector<platform::engine::Scene*> SceneManagerUtil::GetActiveScenes()
{
    auto* engine = RequireEngine("GetActiveScenes");
    return engine ? engine->LoadedScenes() : std::vector<platform::engine::Scene*> {};
}

std::optional<std::vector<platform::engine::SceneObject*>> SceneManagerUtil::GetRootObjectsOf(std::string_view sceneName)
{
    auto* engine = platform::engine::GameEngine();
    auto* scene = engine ? engine->FindLoadedScene(sceneName) : nullptr;
    if (!scene)
        return std::nullopt;
    return scene->RootObjects();
}

void SceneManagerUtil::Load(std::string const& sceneName, bool addScene, bool activeScene, Action onLoaded)
{
    auto* engine = RequireEngine("Load");
    // Without an engine `onLoaded` is not called, whereas Unload does call `onUnloaded` in that
    // case.
    if (!engine)
        return;
    if (engine->FindLoadedScene(sceneName)) {
        if (onLoaded)
            onLoaded();
        return;
    }
    auto mode = addScene ? platform::engine::LoadSceneMode::Additive : platform::engine::LoadSceneMode::Single;
    engine->LoadScene(sceneName, mode, activeScene ? platform::engine::MakeActive::Yes : platform::engine::MakeActive::No, [onLoaded = std::move(onLoaded)](platform::engine::Scene*) {
        if (onLoaded)
            onLoaded();
    });
}

void SceneManagerUtil::Unload(std::string const& sceneName, Action onUnloaded)
{
    auto* engine = RequireEngine("Unload");
    // The callback is passed without a move because it is still needed below when UnloadScene
    // returns false. A true result means the engine has taken over the unload and its callback.
    if (engine && engine->UnloadScene(sceneName, onUnloaded))
        return;
    if (onUnloaded)
        onUnloaded();
}

}
