/*
 * Takes a screen through loading, showing, leaving and unloading, calling its overridable steps at
 * fixed points. Load finds the screen in its scene, lets the requester stack it, then has the
 * controller place its parts before setting it up hidden. Show and Leave hand the visible change
 * to the menu canvas and finish in its callback, which holds a Ref because the screen can be
 * destroyed meanwhile.
 */
#include "ui/MenuBase.h"

#include "foundation/SceneManagerUtil.h"
#include "foundation/SceneObjectExtensions.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "ui/InfoButtonController.h"
#include "ui/MenuAudio.h"
#include "ui/MenuBackController.h"
#include "ui/MenuCanvas.h"
#include "ui/MenuController.h"
#include "ui/MenuHeaderFooter.h"

namespace Brenmar::Menu {

using platform::engine::Routine;
using platform::engine::SceneObject;

namespace {

Routine EndsAtOnce()
{
    co_return;
}

}

std::string const& MenuBase::Name() const
{
    return Object().Name();
}

Routine MenuBase::OnTryLeave(bool, Action)
{
    return EndsAtOnce();
}

Routine MenuBase::OnPrepare()
{
    return EndsAtOnce();
}

Routine MenuBase::OnAfterBattlePrepare(UnloadBattleParam const&)
{
    return EndsAtOnce();
}

void MenuBase::OnCreate()
{
    // The overlay is searched only when there is no contents part. Contents without a MenuCanvas
    // leave the field null, and Load then refuses the screen.
    if (goContents)
        menuCanvas = goContents->GetComponent<MenuCanvas>();
    else if (goOverlay)
        menuCanvas = goOverlay->GetComponent<MenuCanvas>();
    std::string const& name = Object().Name();
    // The parts later move under shared roots, where the name still tells their owner: a screen
    // "Home" gives "Bg - Home".
    if (goBg)
        goBg->SetName("Bg - " + name);
    if (goOverlay)
        goOverlay->SetName("Overlay - " + name);
    if (goContents)
        goContents->SetName("Contents - " + name);
}

void MenuBase::StartMenuNamed(std::string const& sceneName, bool isTopMenu, MenuTransition transition, LoadedCallback onLoaded)
{
    auto* controller = MenuController::Instance();
    if (!controller) {
        platform::Log::Error("MenuBase: no screen stack to start '" + sceneName + "' on");
        return;
    }
    // This wrapper is never empty, so the stack will call it even when the caller gave no
    // callback; the test has to be made inside.
    controller->StartMenu(sceneName, isTopMenu, transition, [onLoaded = std::move(onLoaded)](MenuBase* menu) {
        if (onLoaded)
            onLoaded(menu);
    });
}

void MenuBase::Load(std::string const& menuName, LoadedCallback onLoaded)
{
    SceneManagerUtil::Load(menuName, true, false, [menuName, onLoaded = std::move(onLoaded)] {
        auto* menu = SceneManagerUtil::IsLoaded(menuName) ? SceneManagerUtil::GetRootObject<MenuBase>(menuName) : nullptr;
        if (menu && !menu->menuCanvas) {
            platform::Log::Error("MenuBase: screen '" + menuName + "' has no MenuCanvas on its contents or overlay part; it is not shown");
            menu = nullptr;
        }
        if (!menu) {
            platform::Log::Error("MenuBase: scene '" + menuName + "' holds no usable screen");
            SceneManagerUtil::Unload(menuName);
            if (onLoaded)
                onLoaded(nullptr);
            return;
        }
        // The callback may destroy the screen. The Ref taken before it reveals that afterwards,
        // which the raw pointer could not.
        platform::engine::Ref<MenuBase> screen(menu);
        if (onLoaded)
            onLoaded(menu);
        if (!screen)
            return;
        // Placement comes before OnSetup because the rectangles it resets are relative to the
        // parent the parts have just been given.
        if (auto* controller = MenuController::Instance())
            controller->SetupMenu(*menu);
        menu->OnSetup();
        if (menu->menuCanvas)
            menu->menuCanvas->Hide();
        menu->OnLoaded();
    });
}

void MenuBase::Unload(Action onFinished)
{
    OnUnload();
    auto& engine = GetEngine();
    // SetupMenu has moved the parts under the stack's roots, so unloading the scene does not take
    // them along; they are destroyed here.
    for (auto* part : { goBg.Get(), goContents.Get(), goOverlay.Get() }) {
        if (part)
            engine.Destroy(*part);
    }
    SceneManagerUtil::Unload(Name(), std::move(onFinished));
}

void MenuBase::Release(Action onFinished)
{
    // The leave steps run without a canvas transition, so the screen goes without a fade.
    OnLeaveStart();
    OnLeaveEnd();
    Unload(std::move(onFinished));
}

void MenuBase::Leave(MenuTransition transition, bool isResetBackMenu, Action onFinished)
{
    OnLeaveStart();
    // Cleared now because Show stores a new target only for a screen with a title; an untitled one
    // would otherwise inherit the old target.
    if (isResetBackMenu)
        MenuBackController::ResetTargetMenuName();
    platform::engine::Ref<MenuBase> self(this);
    // If the screen is gone, only OnLeaveEnd is skipped; `onFinished` still runs, since a pop
    // unloads the screen and continues from it.
    auto finished = [self, onFinished = std::move(onFinished)] {
        if (auto* menu = self.Get())
            menu->OnLeaveEnd();
        if (onFinished)
            onFinished();
    };
    if (!menuCanvas) {
        finished();
        return;
    }
    menuCanvas->MenuOut(transition, std::move(finished));
}

void MenuBase::Show(MenuTransition transition, Action onFinished)
{
    OnEnterStart();
    MenuAudio::Bgm(BgmAssetId());
    if (auto* chrome = MenuHeaderFooter::Current()) {
        HasMenuHeader() ? chrome->ShowHeader() : chrome->HideHeader();
        HasMenuFooter() ? chrome->ShowFooter() : chrome->HideFooter();
    }
    std::string const screenName = ScreenName();
    // The title decides for the whole bar: without one the bar is hidden and BackMenuName is not
    // asked for.
    if (screenName.empty()) {
        MenuBackController::Hide();
    } else {
        MenuBackController::Show();
        MenuBackController::Setup(screenName, BackMenuName());
    }
    std::string const infoUrl = InfoUrl();
    if (infoUrl.empty()) {
        InfoButtonController::Hide();
    } else {
        InfoButtonController::Show();
        InfoButtonController::Setup(infoUrl);
    }
    platform::engine::Ref<MenuBase> self(this);
    // OnEnterEnd runs before `onFinished`, in which the stack releases its change lock. A dialog
    // requested from OnEnterEnd thus takes its own hold first, and touches stay blocked without a
    // gap.
    auto finished = [self, onFinished = std::move(onFinished)] {
        if (auto* menu = self.Get())
            menu->OnEnterEnd();
        if (onFinished)
            onFinished();
    };
    // Without a canvas the end is reported before Show returns, so callers must be ready for
    // `onFinished` at once.
    if (!menuCanvas) {
        finished();
        return;
    }
    menuCanvas->MenuIn(transition, std::move(finished));
}

void MenuBase::OnSetup()
{
    for (auto* part : { goBg.Get(), goContents.Get(), goOverlay.Get() })
        SceneObjectExtensions::ResetRectTransform(part);
}

void MenuBase::ApplyLayout()
{
    for (auto const& layout : layouts) {
        if (auto* component = layout.Get())
            component->ApplyLayout();
    }
}

}
