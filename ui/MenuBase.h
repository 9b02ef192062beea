#pragma once

#include "foundation/BrenmarLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/Forward.h"
#include "ui/MenuInfo.h"
#include "ui/MenuTransition.h"

#include <functional>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// What the battle hands back to the screen that receives the player; the
// battle hand-off fills it in.
struct UnloadBattleParam;

// Base of every screen. A screen lives in a scene named like its class;
// the scene's root object carries the screen and three parts (background,
// contents, overlay; each may be absent), which the screen stack moves under
// its own roots once the scene has loaded. The steps have empty defaults;
// the routines end at once.
//
// The life of a screen, in call order: load order (the requester's
// callback, placement, OnSetup, canvas hidden, OnLoaded); OnPrepare; show
// order (OnEnterStart, music, header and footer, back bar, help button,
// canvas in, OnEnterEnd); OnLoop each frame while stacked; OnTryLeave before
// a push over it or a pop of it; Leave (OnLeaveStart, canvas out,
// OnLeaveEnd); Unload (OnUnload, parts destroyed, scene unloaded).
class MenuBase : public platform::engine::Component {
public:
    using LoadedCallback = std::function<void(MenuBase*)>;
    using Action = std::function<void()>;

    platform::engine::Ref<platform::engine::SceneObject> goBg;
    platform::engine::Ref<platform::engine::SceneObject> goContents;
    platform::engine::Ref<platform::engine::SceneObject> goOverlay;
    std::vector<platform::engine::Ref<BrenmarLayout>> layouts;
    platform::engine::Ref<MenuCanvas> menuCanvas;

    platform::engine::SceneObject* BgObject() const { return goBg.Get(); }
    platform::engine::SceneObject* ContentsObject() const { return goContents.Get(); }
    platform::engine::SceneObject* OverlayObject() const { return goOverlay.Get(); }
    // The screen's identity on the stack: its object's name, which is its scene and class name.
    std::string const& Name() const;

    virtual void OnLoaded() { }
    virtual void OnUnload() { }
    virtual void OnEnterStart() { }
    virtual void OnEnterEnd() { }
    virtual void OnLeaveStart() { }
    virtual void OnLeaveEnd() { }
    virtual void OnLoop() { }
    // May call `onReturnTitleError` to abandon the change of screen.
    virtual platform::engine::Routine OnTryLeave(bool isTopMenuChanged, Action onReturnTitleError);
    virtual platform::engine::Routine OnPrepare();
    virtual platform::engine::Routine OnAfterBattlePrepare(UnloadBattleParam const& param);
    virtual void OnReSelection() { }
    virtual bool HasMenuHeader() const { return true; }
    virtual bool HasMenuFooter() const { return true; }
    virtual std::string ScreenName() const { return {}; }
    virtual std::string BackMenuName() const { return {}; }
    virtual std::string BgmAssetId() const { return {}; }
    virtual std::string InfoUrl() const { return {}; }

    // Asks the stack to push screen T (see MenuController::StartMenu).
    template<typename T>
    static void StartMenu(MenuInfo<T> const& menuInfo, MenuTransition transition = MenuTransition::Fade, LoadedCallback onLoaded = {})
    {
        StartMenuNamed(menuInfo.SceneName(), menuInfo.IsTopMenu(), transition, std::move(onLoaded));
    }

    // Loads the scene `menuName` next to the loaded ones and runs the load
    // order. A scene without a screen on its roots, or a screen without a
    // canvas on its contents or overlay part, is refused: logged, its scene
    // unloaded again, and `onLoaded` called with null, so a waiting change
    // can give up instead of hanging.
    static void Load(std::string const& menuName, LoadedCallback onLoaded);
    // OnUnload; destroys the parts; unloads the scene; `onFinished` once it is gone.
    void Unload(Action onFinished = {});
    // OnLeaveStart, OnLeaveEnd, then Unload.
    void Release(Action onFinished);
    // OnLeaveStart; resets the back bar's target when asked; the canvas's out
    // transition; then OnLeaveEnd and `onFinished`.
    void Leave(MenuTransition transition, bool isResetBackMenu, Action onFinished = {});
    // The show order; `onFinished` once the canvas's in transition ended.
    void Show(MenuTransition transition, Action onFinished = {});
    // Resets each present part's rectangle (size delta 0, position 0, scale 1).
    virtual void OnSetup();
    // Re-applies the screen's layout components; the stack does not call it.
    void ApplyLayout();

protected:
    // Finds the canvas and names the parts, before the scene has finished loading.
    void OnCreate() override;

private:
    static void StartMenuNamed(std::string const& sceneName, bool isTopMenu, MenuTransition transition, LoadedCallback onLoaded);
};

}
