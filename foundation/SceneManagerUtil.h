#pragma once

#include "platform/engine/Engine.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar {

// Scene loading by name over the current engine's scenes: the screen stack,
// the dialog base, the battle hand-off, the logout and the error dialog load
// and unload their scenes through it. All functions are static; without an
// engine they log an error and do nothing.
class SceneManagerUtil {
public:
    using Action = std::function<void()>;

    static bool IsLoaded(std::string_view sceneName);
    // Every loaded scene, in load order.
    static std::vector<platform::engine::Scene*> GetActiveScenes();
    // The root objects of the loaded scene of that name; none (nullopt) when
    // no such scene is loaded.
    static std::optional<std::vector<platform::engine::SceneObject*>> GetRootObjectsOf(std::string_view sceneName);

    // When the scene is already loaded, calls `onLoaded` at once and does
    // nothing else (it is neither made active nor loaded twice). Otherwise
    // loads it on a later frame, next to the loaded scenes when `addScene`,
    // replacing them otherwise; makes it active when `activeScene`; then calls
    // `onLoaded`. A name with no scene logs an error and still calls
    // `onLoaded` on that later frame, so a waiting caller never hangs; it then
    // finds no root objects.
    static void Load(std::string const& sceneName, bool addScene = true, bool activeScene = false, Action onLoaded = {});
    // Unloads the scene on a later frame and then calls `onUnloaded`; when no
    // such scene is loaded, calls it at once.
    static void Unload(std::string const& sceneName, Action onUnloaded = {});

    // The component T of the first root object of the scene that carries one;
    // null (with a log line) when the scene is not loaded or has none.
    template<typename T>
    static T* GetRootObject(std::string_view sceneName)
    {
        auto roots = GetRootObjectsOf(sceneName);
        if (roots) {
            for (auto* root : *roots) {
                if (auto* found = root->GetComponent<T>())
                    return found;
            }
        }
        ReportMissing("GetRootObject", sceneName, roots.has_value());
        return nullptr;
    }

    // The component T found first on a root object of the scene or below it
    // (inactive objects included, since a dialog's panel may start hidden);
    // null (with a log line) when the scene is not loaded or has none.
    template<typename T>
    static T* GetDialogRootObject(std::string_view sceneName)
    {
        auto roots = GetRootObjectsOf(sceneName);
        if (roots) {
            for (auto* root : *roots) {
                if (auto* found = root->GetComponentInChildren<T>(platform::engine::IncludeInactive::Yes))
                    return found;
            }
        }
        ReportMissing("GetDialogRootObject", sceneName, roots.has_value());
        return nullptr;
    }

private:
    static platform::engine::Engine* RequireEngine(char const* what);
    static void ReportMissing(char const* what, std::string_view sceneName, bool loaded);
};

}
