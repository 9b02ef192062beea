#pragma once

#include "foundation/Forward.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "ui/Forward.h"
#include "ui/MenuTransition.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class DialogCore;

// The screen stack of the first scene: every screen, the roots under which
// screens and open dialogs live, the change lock with its touch blocker, the
// full-screen fade and the connecting panel. The last entry of the stack is
// the current screen; a screen's identity is its object's name (its scene
// and class name).
//
// The change lock (`isInTransition`) is a re-entrancy guard, not a thread
// lock: StartMenu and BackMenu refuse while it is set. Screen changes and
// dialog openings each hold it while they run; it clears when the last
// holder lets go. A change abandoned by its leave step (`onReturnTitleError`)
// ends with the lock still set, and the next dialog that finishes opening
// clears it — the error dialog of the failed request relies on that; when
// that dialog already finished opening while the change ran, the abandon
// clears the lock itself, so no order of the two leaves it set for good. A
// dialog opened while a screen change is still running opens as usual but
// leaves that change's lock in place; the touch blocker covers the screens
// only, so such a dialog stays usable above it.
//
// A screen class already on the stack and pushed again is not loaded
// twice: its one instance moves to the top (never two entries of one
// object) and is prepared and shown again.
class MenuController : public Pellorin::SingletonSceneBehaviour<MenuController> {
public:
    using LoadedCallback = std::function<void(MenuBase*)>;
    using Action = std::function<void()>;

    // Set where the first scene is built (MenuControllerLayout).
    platform::engine::Ref<platform::ui::Camera> mainCamera;
    platform::engine::Ref<platform::ui::RectTransform> canvasRectTransform;
    platform::engine::Ref<platform::engine::SceneObject> goBackgroundRoot;
    platform::engine::Ref<platform::engine::SceneObject> goMenuRoot;
    platform::engine::Ref<platform::engine::SceneObject> goMenuContentRoot;
    platform::engine::Ref<platform::engine::SceneObject> goOverlayMenuRoot;
    platform::engine::Ref<platform::engine::SceneObject> goOverlayDialogRoot;
    platform::engine::Ref<platform::engine::SceneObject> goAlertDialogRoot;
    platform::engine::Ref<platform::engine::SceneObject> goTochBlocker;
    platform::engine::Ref<platform::ui::Image> imageFadeScreen;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasFadeScreen;
    platform::engine::Ref<ConnectingPanel> conectingPanel;

    // --- The stack
    // Pushes a screen: refused while the lock is set or with an empty name;
    // the current screen's name calls its OnReSelection only. A name that no
    // scene has is refused with a log line before anything changes.
    void StartMenu(std::string const& menuName, bool isTopMenu, MenuTransition transition, LoadedCallback onLoaded = {});
    // Pops the current screen (towards `targetMenu` when given); refused
    // with one screen or none, or while the lock is set.
    void BackMenu(std::string const& targetMenu = {}, MenuTransition transition = MenuTransition::Fade, Action onUnload = {});
    MenuBase* GetCurrentMenu() const;
    bool CanNewMenu(std::string_view menuName) const;
    // Leaves and unloads every screen without transitions, then empties the
    // stack and calls `onCompleted`; the lock is not touched.
    void OnForceCloseMenus(Action onCompleted = {});
    // Force-closes every open ordinary dialog, and those still on their way;
    // alert dialogs stay.
    void OnForceCloseDialogs();
    // Moves a loaded screen's parts under the roots (local placement kept)
    // and disables the other behaviours of its root object.
    void SetupMenu(MenuBase& menu);
    platform::engine::Vector2 CanvasRect() const;

    // The stack from bottom to top (screens that are gone are skipped).
    std::vector<MenuBase*> Menus() const;
    bool IsInTransition() const { return isInTransition; }
    // The battle hand-off's own hold on the stack: the change lock alone, as
    // a flag with no holder, so the first dialog the battle opens clears it
    // once shown; and the touch blocker alone.
    void SetChangeLock(bool locked) { isInTransition = locked; }
    void SetTouchBlocker(bool active);

    // --- Dialogs (see DialogBase::Open, which is how dialogs are opened)
    // Starts the opening road of a dialog of class TDialog from the scene
    // `dialogName`. Never refused for the lock. Openings of one class wait
    // for each other: each gets its own scene load.
    template<typename TDialog, typename TDialogData>
    void OpenDialog(std::string const& dialogName, bool isAlert, std::function<void(TDialog*)> onLoaded,
        std::function<void(TDialog*)> onOpen, std::function<void(TDialog*)> onOpened)
    {
        DialogRoad road;
        road.find = [](std::string const& sceneName) -> DialogCore* {
            return SceneManagerUtil::GetDialogRootObject<TDialog>(sceneName);
        };
        road.onLoaded = Typed<TDialog>(std::move(onLoaded));
        road.onOpen = Typed<TDialog>(std::move(onOpen));
        road.onOpened = Typed<TDialog>(std::move(onOpened));
        OpenDialogRoad(dialogName, isAlert, std::move(road));
    }

    // --- Static forwards (each finds the instance; nothing without one)
    // No change or dialog opening holds the lock and the fade is not shown.
    static bool IsUIEnable();
    // Covers the display in `color` (black by default) over `duration`
    // seconds of unscaled time; at once for 0 or less.
    static void FadeIn(std::optional<platform::engine::Color> color = std::nullopt, float duration = 0.5f, Action onCompleted = {});
    // Uncovers it, then hides the fade image and makes it white again.
    static void FadeOut(std::optional<platform::engine::Color> color = std::nullopt, float duration = 0.5f, Action onCompleted = {});
    static void ShowConnectingPanel(int maxLoadCount = 0, bool isShowProgress = false);
    static void HideConnectingPanel();
    static void SetEnableHideConnectingPanel(bool enabled);
    static void ShowProgress(int maxLoadCount, int startLoadCount = 0);
    static void HideProgress();
    static void AddConnectingProgress(int addValue = 1);

protected:
    void OnCreate() override;
    // OnLoop of every stacked screen, bottom to top, over a copy of the
    // stack: a screen that pushes or pops from its OnLoop changes the stack
    // for the next frame, not this walk.
    void OnFrame() override;

private:
    struct DialogRoad {
        std::function<DialogCore*(std::string const&)> find;
        std::function<void(DialogCore&)> onLoaded;
        std::function<void(DialogCore&)> onOpen;
        std::function<void(DialogCore&)> onOpened;
    };
    template<typename TDialog>
    static std::function<void(DialogCore&)> Typed(std::function<void(TDialog*)> callback)
    {
        if (!callback)
            return {};
        return [callback = std::move(callback)](DialogCore& dialog) { callback(static_cast<TDialog*>(&dialog)); };
    }

    enum class HoldKind {
        Change,
        Dialog,
    };
    class TransitionHold;
    std::shared_ptr<TransitionHold> TakeHold(HoldKind kind);
    void LetGo(HoldKind kind, bool abandoned);
    void SetLock(bool locked);

    void OpenDialogRoad(std::string const& dialogName, bool isAlert, DialogRoad road);
    static platform::engine::Routine PushRoutine(MenuController* self, std::string menuName, bool isTopMenu, MenuTransition transition, LoadedCallback onLoaded);
    static platform::engine::Routine PopRoutine(MenuController* self, std::string targetMenu, MenuTransition transition, Action onUnload);
    static platform::engine::Routine ForceCloseRoutine(MenuController* self, Action onCompleted);
    static platform::engine::Routine DialogRoutine(MenuController* self, std::string dialogName, bool isAlert, DialogRoad road);
    // Shows a prepared screen and lets the change's hold go once it is shown.
    // Loads the screen and puts it on top of the stack; gives it, or none.
    static platform::engine::BasicRoutine<platform::engine::Ref<MenuBase>> LoadOnTop(MenuController* self, std::string menuName, LoadedCallback onLoaded);
    static platform::engine::Routine ShowAndUnlock(platform::engine::Ref<MenuBase> menu, MenuTransition transition, std::shared_ptr<TransitionHold> hold);

    void PutOnTop(MenuBase& menu);
    void RemoveNamed(std::string const& name);
    void RemoveEntry(MenuBase const* menu);
    bool IsRegisteredScene(std::string_view name, char const* what) const;
    static void Fade(bool in, std::optional<platform::engine::Color> color, float duration, Action onCompleted);

    bool isInTransition { false };
    bool isEnableHideConnectingPanel { true };
    std::vector<platform::engine::Ref<MenuBase>> menuList;
    // The frame's walk over the menus (its capacity is kept).
    std::vector<platform::engine::Ref<MenuBase>> m_loopList;

    int m_runningChanges { 0 };
    int m_openingDialogs { 0 };
    // Dialogs that have finished opening, ever: an abandoned change whose
    // error dialog already opened while it ran lets go itself.
    int m_openedDialogs { 0 };
    // Dialog scenes being loaded or unloaded, by name.
    std::set<std::string, std::less<>> m_dialogScenesInUse;
    // Counts OnForceCloseDialogs calls, so an ordinary dialog still loading then is closed on arrival.
    int m_dialogForceCloseCount { 0 };
    platform::tween::TweenHandle m_fadeTween;
};

}
