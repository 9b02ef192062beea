#include "ui/MenuController.h"

#include "foundation/ConnectingPanel.h"
#include "platform/core/Log.h"
#include "platform/engine/Completion.h"
#include "platform/engine/Engine.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/DialogCore.h"
#include "ui/IDialogForceClose.h"
#include "ui/MenuBase.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::engine::BasicRoutine;
using platform::engine::Completion;
using platform::engine::Component;
using platform::engine::Ref;
using platform::engine::Routine;
using platform::engine::WaitWhile;

// One holder of the change lock. Letting go twice is harmless, and a hold
// that is dropped without being let go (its routine ended early) lets go
// then, so no path can leave the lock set by accident.
class MenuController::TransitionHold {
public:
    TransitionHold(MenuController& controller, HoldKind kind)
        : m_controller(&controller)
        , m_kind(kind)
        , m_openedDialogsAtStart(controller.m_openedDialogs)
    {
    }
    ~TransitionHold() { Release(); }
    TransitionHold(TransitionHold const&) = delete;
    TransitionHold& operator=(TransitionHold const&) = delete;

    void Release() { LetGo(false); }
    // The change gave up on purpose: the lock stays set for the error dialog
    // to clear, unless a dialog already finished opening while it ran.
    void Abandon()
    {
        auto* controller = m_controller.Get();
        LetGo(!controller || controller->m_openedDialogs == m_openedDialogsAtStart);
    }

private:
    void LetGo(bool abandoned)
    {
        if (m_done)
            return;
        m_done = true;
        if (auto* controller = m_controller.Get())
            controller->LetGo(m_kind, abandoned);
    }

    Ref<MenuController> m_controller;
    HoldKind m_kind;
    int m_openedDialogsAtStart;
    bool m_done { false };
};

namespace {

// Runs a screen's or dialog's own routine on that object, so it ends with
// the object, and waits until it has ended or the object is gone.
Routine RunOn(Component& owner, Routine routine)
{
    Ref<Component> ref(&owner);
    auto handle = owner.StartRoutine(std::move(routine));
    co_await WaitWhile([ref = &ref, handle] { return *ref && (*ref)->IsRoutineRunning(handle); });
}

// A dialog's root, built as a screen-sized root canvas, covers the screen
// again under the dialog roots, so its background catches every touch
// outside its panel.
void CoverTheScreen(platform::engine::SceneObject& root)
{
    auto* rect = dynamic_cast<platform::ui::RectTransform*>(&root.GetTransform());
    if (!rect)
        return;
    rect->SetAnchorMin({ 0.0f, 0.0f });
    rect->SetAnchorMax({ 1.0f, 1.0f });
    rect->SetPivot({ 0.5f, 0.5f });
    rect->SetSizeDelta({ 0.0f, 0.0f });
    rect->SetAnchoredPosition({ 0.0f, 0.0f });
}

// Unloads each screen after its leave steps, and waits until all are gone.
Routine UnloadAll(std::vector<MenuBase*> menus)
{
    std::vector<Completion<>> unloads(menus.size());
    for (std::size_t i = 0; i < menus.size(); ++i) {
        menus[i]->OnLeaveStart();
        menus[i]->OnLeaveEnd();
        menus[i]->Unload(unloads[i].Fulfiller());
    }
    for (auto const& unloaded : unloads)
        co_await unloaded;
}

}

void MenuController::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    if (Instance() != this)
        return;
    FadeIn(std::nullopt, 0.0f);
    if (auto* root = goBackgroundRoot.Get())
        root->SetActive(true);
}

void MenuController::OnFrame()
{
    // A menu's loop can open or close menus, so the walk goes over the list
    // as the frame found it, copied into a buffer kept from frame to frame.
    m_loopList.assign(menuList.begin(), menuList.end());
    for (auto const& entry : m_loopList) {
        if (auto* menu = entry.Get())
            menu->OnLoop();
    }
    m_loopList.clear();
}

// --- The lock

std::shared_ptr<MenuController::TransitionHold> MenuController::TakeHold(HoldKind kind)
{
    if (kind == HoldKind::Change)
        ++m_runningChanges;
    else
        ++m_openingDialogs;
    SetLock(true);
    return std::make_shared<TransitionHold>(*this, kind);
}

void MenuController::LetGo(HoldKind kind, bool abandoned)
{
    int& count = kind == HoldKind::Change ? m_runningChanges : m_openingDialogs;
    count = std::max(0, count - 1);
    if (abandoned)
        return;
    if (m_runningChanges == 0 && m_openingDialogs == 0)
        SetLock(false);
}

void MenuController::SetLock(bool locked)
{
    isInTransition = locked;
    SetTouchBlocker(locked);
}

void MenuController::SetTouchBlocker(bool active)
{
    if (auto* blocker = goTochBlocker.Get())
        blocker->SetActive(active);
}

// --- The stack

bool MenuController::IsRegisteredScene(std::string_view name, char const* what) const
{
    if (GetEngine().IsSceneRegistered(name))
        return true;
    platform::Log::Error(std::string("MenuController: ") + what + " '" + std::string(name) + "': no scene of that name; refused");
    return false;
}

void MenuController::StartMenu(std::string const& menuName, bool isTopMenu, MenuTransition transition, LoadedCallback onLoaded)
{
    if (isInTransition || menuName.empty())
        return;
    if (auto* current = GetCurrentMenu(); current && current->Name() == menuName) {
        current->OnReSelection();
        return;
    }
    if (!IsRegisteredScene(menuName, "screen"))
        return;
    StartRoutine(PushRoutine(this, menuName, isTopMenu, transition, std::move(onLoaded)));
}

void MenuController::BackMenu(std::string const& targetMenu, MenuTransition transition, Action onUnload)
{
    if (Menus().size() <= 1 || isInTransition)
        return;
    // The leaving screen as its own target would be found again while its scene unloads.
    if (!targetMenu.empty() && GetCurrentMenu()->Name() == targetMenu) {
        platform::Log::Warning("MenuController: a pop of '" + targetMenu + "' towards itself; refused");
        return;
    }
    // A target that is neither stacked nor a scene would leave an empty stack behind.
    auto const stacked = Menus();
    bool const targetStacked = std::any_of(stacked.begin(), stacked.end(), [&](MenuBase* menu) { return menu->Name() == targetMenu; });
    if (!targetMenu.empty() && !targetStacked && !IsRegisteredScene(targetMenu, "pop target"))
        return;
    StartRoutine(PopRoutine(this, targetMenu, transition, std::move(onUnload)));
}

Routine MenuController::PushRoutine(MenuController* self, std::string menuName, bool isTopMenu, MenuTransition transition, LoadedCallback onLoaded)
{
    auto hold = self->TakeHold(HoldKind::Change);
    Ref<MenuBase> old = self->GetCurrentMenu();

    if (auto* leaving = old.Get()) {
        Completion<> abandoned;
        Routine tryLeave = leaving->OnTryLeave(isTopMenu, abandoned.Fulfiller());
        co_await RunOn(*leaving, std::move(tryLeave));
        if (abandoned.IsDone()) {
            hold->Abandon();
            co_return;
        }
    }

    if (isTopMenu && old)
        self->RemoveEntry(old.Get());
    Completion<> oldLeft;
    oldLeft.Watch(old);
    if (auto* leaving = old.Get()) {
        leaving->Leave(transition, true, [old, isTopMenu, left = oldLeft.Fulfiller()] {
            left();
            if (isTopMenu && old)
                old->Unload();
        });
    }

    if (isTopMenu && !self->menuList.empty()) {
        std::vector<MenuBase*> others;
        for (auto* menu : self->Menus()) {
            if (menu != old.Get())
                others.push_back(menu);
        }
        self->menuList.clear();
        co_await UnloadAll(std::move(others));
    }

    Ref<MenuBase> menu = co_await LoadOnTop(self, menuName, std::move(onLoaded));
    if (!menu) {
        platform::Log::Error("MenuController: the push of '" + menuName + "' found no screen; the change ends");
        // The screen left for nothing and is still on the stack: show it again
        // (after a top push it is gone with the rest).
        if (!isTopMenu) {
            co_await oldLeft;
            co_await ShowAndUnlock(old, transition, hold);
        }
        co_return;
    }
    Routine prepare = menu->OnPrepare();
    co_await RunOn(*menu, std::move(prepare));
    co_await ShowAndUnlock(menu, transition, hold);
}

BasicRoutine<Ref<MenuBase>> MenuController::LoadOnTop(MenuController* self, std::string menuName, LoadedCallback onLoaded)
{
    Completion<Ref<MenuBase>> loaded;
    Ref<MenuController> controller(self);
    MenuBase::Load(menuName, [controller, done = loaded.Fulfiller(), onLoaded = std::move(onLoaded)](MenuBase* menu) {
        if (!menu || !controller) {
            done(nullptr);
            return;
        }
        controller->PutOnTop(*menu);
        done(menu);
        if (onLoaded)
            onLoaded(menu);
    });
    Ref<MenuBase> menu = co_await loaded;
    co_return menu;
}

Routine MenuController::ShowAndUnlock(Ref<MenuBase> menu, MenuTransition transition, std::shared_ptr<TransitionHold> hold)
{
    if (!menu)
        co_return;
    // The hold lets go in the frame the show ends; waiting here only covers a
    // screen that goes away before its show ends.
    Completion<> shown;
    shown.Watch(menu);
    menu->Show(transition, [done = shown.Fulfiller(), hold] {
        hold->Release();
        done();
    });
    co_await shown;
}

Routine MenuController::PopRoutine(MenuController* self, std::string targetMenu, MenuTransition transition, Action onUnload)
{
    auto hold = self->TakeHold(HoldKind::Change);
    Ref<MenuBase> old = self->GetCurrentMenu();
    if (!old)
        co_return;

    Completion<> abandoned;
    Routine tryLeave = old->OnTryLeave(false, abandoned.Fulfiller());
    co_await RunOn(*old, std::move(tryLeave));
    if (abandoned.IsDone()) {
        hold->Abandon();
        co_return;
    }
    if (!old)
        co_return;

    // The old screen may go before its leave ends (a force close); then there is nothing left to wait for.
    Completion<> oldUnloaded;
    oldUnloaded.Watch(old);
    std::string const oldName = old->Name();
    old->Leave(transition, true, [old, unloaded = oldUnloaded.Fulfiller(), onUnload] {
        auto finished = [unloaded, onUnload] {
            unloaded();
            if (onUnload)
                onUnload();
        };
        if (auto* menu = old.Get())
            menu->Unload(std::move(finished));
        else
            finished();
    });
    self->RemoveNamed(oldName);

    if (!targetMenu.empty()) {
        while (!self->menuList.empty()) {
            auto* current = self->GetCurrentMenu();
            if (!current) {
                self->menuList.pop_back();
                continue;
            }
            if (current->Name() == targetMenu)
                break;
            std::string const name = current->Name();
            current->OnLeaveStart();
            current->OnLeaveEnd();
            current->Unload();
            self->RemoveNamed(name);
        }
    }

    Ref<MenuBase> revealed = self->GetCurrentMenu();
    if (!revealed) {
        if (targetMenu.empty())
            co_return;
        revealed = co_await LoadOnTop(self, targetMenu, {});
        if (!revealed) {
            platform::Log::Error("MenuController: the pop to '" + targetMenu + "' found no screen; the change ends");
            co_return;
        }
    }
    Routine prepare = revealed->OnPrepare();
    co_await RunOn(*revealed, std::move(prepare));
    co_await oldUnloaded;
    co_await ShowAndUnlock(revealed, transition, hold);
}

void MenuController::OnForceCloseMenus(Action onCompleted)
{
    StartRoutine(ForceCloseRoutine(this, std::move(onCompleted)));
}

Routine MenuController::ForceCloseRoutine(MenuController* self, Action onCompleted)
{
    co_await UnloadAll(self->Menus());
    self->menuList.clear();
    if (onCompleted)
        onCompleted();
}

void MenuController::OnForceCloseDialogs()
{
    ++m_dialogForceCloseCount;
    auto* root = goOverlayDialogRoot.Get();
    if (!root)
        return;
    for (auto* dialog : root->GetComponentsInChildren<IDialogForceClose>()) {
        auto* component = dynamic_cast<Component*>(dialog);
        if (component && component->IsActiveAndEnabled())
            dialog->OnForceClose();
    }
}

void MenuController::SetupMenu(MenuBase& menu)
{
    auto place = [](platform::engine::SceneObject* part, platform::engine::SceneObject* root) {
        if (part && root)
            part->SetParent(root, platform::engine::KeepWorld::No);
    };
    place(menu.BgObject(), goBackgroundRoot.Get());
    place(menu.ContentsObject(), goMenuContentRoot.Get());
    place(menu.OverlayObject(), goOverlayMenuRoot.Get());
    for (auto* component : menu.Object().Components()) {
        if (component == &menu || component == &menu.GetTransform())
            continue;
        component->SetEnabled(false);
    }
}

platform::engine::Vector2 MenuController::CanvasRect() const
{
    auto* rect = canvasRectTransform.Get();
    return rect ? rect->RectSize() : platform::engine::Vector2 {};
}

MenuBase* MenuController::GetCurrentMenu() const
{
    for (auto it = menuList.rbegin(); it != menuList.rend(); ++it) {
        if (auto* menu = it->Get())
            return menu;
    }
    return nullptr;
}

std::vector<MenuBase*> MenuController::Menus() const
{
    std::vector<MenuBase*> menus;
    for (auto const& entry : menuList) {
        if (auto* menu = entry.Get())
            menus.push_back(menu);
    }
    return menus;
}

bool MenuController::CanNewMenu(std::string_view menuName) const
{
    if (isInTransition || menuName.empty())
        return false;
    auto* current = GetCurrentMenu();
    return !current || current->Name() != menuName;
}

void MenuController::PutOnTop(MenuBase& menu)
{
    RemoveEntry(&menu);
    menuList.emplace_back(&menu);
}

void MenuController::RemoveEntry(MenuBase const* menu)
{
    std::erase_if(menuList, [menu](Ref<MenuBase> const& entry) { return !entry || entry.Get() == menu; });
}

void MenuController::RemoveNamed(std::string const& name)
{
    std::erase_if(menuList, [&name](Ref<MenuBase> const& entry) { return !entry || entry->Name() == name; });
}

// --- Dialogs

void MenuController::OpenDialogRoad(std::string const& dialogName, bool isAlert, DialogRoad road)
{
    if (dialogName.empty() || !IsRegisteredScene(dialogName, "dialog"))
        return;
    StartRoutine(DialogRoutine(this, dialogName, isAlert, std::move(road)));
}

Routine MenuController::DialogRoutine(MenuController* self, std::string dialogName, bool isAlert, DialogRoad road)
{
    auto hold = self->TakeHold(HoldKind::Dialog);
    // The usual order, not a fault: a screen's enter end opens its help page
    // and a failing preparation its error dialog while their change still
    // runs. The lock stays until both have ended.
    if (self->m_runningChanges > 0)
        platform::Log::Info("MenuController: dialog '" + dialogName + "' opens while a screen change runs; the lock stays until both have ended");

    // Counted from the request: a force close while this opening still waits its turn reaches it too.
    int const forceCloseCount = self->m_dialogForceCloseCount;
    // One scene of a class at a time: a second load of a name still loading
    // or unloading would hand this opening the other one's dialog, or none.
    co_await WaitWhile([self, name = &dialogName] { return self->m_dialogScenesInUse.contains(*name); });
    self->m_dialogScenesInUse.insert(dialogName);

    Ref<MenuController> controller(self);
    Completion<Ref<DialogCore>> loaded;
    SceneManagerUtil::Load(dialogName, true, false, [controller, dialogName, isAlert, find = road.find, done = loaded.Fulfiller()] {
        auto* dialog = SceneManagerUtil::IsLoaded(dialogName) ? find(dialogName) : nullptr;
        if (!dialog || !controller) {
            done(nullptr);
            return;
        }
        auto* root = isAlert ? controller->goAlertDialogRoot.Get() : controller->goOverlayDialogRoot.Get();
        dialog->Object().SetParent(root, platform::engine::KeepWorld::No);
        CoverTheScreen(dialog->Object());
        dialog->Object().SetName(dialogName);
        dialog->OnSetup();
        done(dialog);
    });
    Ref<DialogCore> dialog = co_await loaded;

    // The dialog's object has left its scene, which is no longer needed.
    Completion<> unloaded;
    SceneManagerUtil::Unload(dialogName, [controller, dialogName, done = unloaded.Fulfiller()] {
        done();
        if (controller)
            controller->m_dialogScenesInUse.erase(dialogName);
    });

    if (!dialog) {
        platform::Log::Error("MenuController: scene '" + dialogName + "' holds no dialog of the class asked for; not opened");
        co_return;
    }
    if (!isAlert && self->m_dialogForceCloseCount != forceCloseCount) {
        dialog->OnForceClose();
        // A dialog that refuses a force close (the store prompt) goes on opening.
        if (!dialog || dialog->IsClosing())
            co_return;
    }
    if (road.onLoaded)
        road.onLoaded(*dialog);
    if (!dialog)
        co_return;
    Routine prepare = dialog->OnPrepare();
    co_await RunOn(*dialog, std::move(prepare));
    if (!dialog)
        co_return;
    if (road.onOpen)
        road.onOpen(*dialog);
    if (!dialog || dialog->IsClosing())
        co_return;
    Completion<> shown;
    shown.Watch(dialog);
    unloaded.Watch(dialog);
    dialog->Show(shown.Fulfiller());
    co_await shown;
    co_await unloaded;
    if (dialog)
        ++self->m_openedDialogs;
    hold->Release();
    if (!dialog)
        co_return;
    dialog->MarkOpened();
    if (road.onOpened)
        road.onOpened(*dialog);
}

// --- Fades and the connecting panel

bool MenuController::IsUIEnable()
{
    auto* controller = Instance();
    if (!controller)
        return true;
    if (controller->isInTransition)
        return false;
    auto* fade = controller->imageFadeScreen.Get();
    return !(fade && fade->IsActiveAndEnabled());
}

void MenuController::FadeIn(std::optional<platform::engine::Color> color, float duration, Action onCompleted)
{
    Fade(true, color, duration, std::move(onCompleted));
}

void MenuController::FadeOut(std::optional<platform::engine::Color> color, float duration, Action onCompleted)
{
    Fade(false, color, duration, std::move(onCompleted));
}

void MenuController::Fade(bool in, std::optional<platform::engine::Color> color, float duration, Action onCompleted)
{
    auto* controller = Instance();
    auto* image = controller ? controller->imageFadeScreen.Get() : nullptr;
    auto* group = controller ? controller->canvasFadeScreen.Get() : nullptr;
    if (!image || !group) {
        platform::Log::Warning("MenuController: no fade screen; the fade is skipped");
        if (onCompleted)
            onCompleted();
        return;
    }
    // A fade started over a running one finishes that one first, so its caller still hears of it.
    auto previous = std::exchange(controller->m_fadeTween, {});
    previous.Kill(platform::tween::KillMode::Complete);

    image->Object().SetActive(true);
    image->SetColor(color.value_or(platform::engine::Color::Black()));
    group->SetAlpha(in ? 0.0f : 1.0f);

    Ref<MenuController> self(controller);
    auto finish = [self, in, onCompleted = std::move(onCompleted)] {
        auto* owner = self.Get();
        auto* endImage = owner ? owner->imageFadeScreen.Get() : nullptr;
        auto* endGroup = owner ? owner->canvasFadeScreen.Get() : nullptr;
        if (endGroup)
            endGroup->SetAlpha(in ? 1.0f : 0.0f);
        if (!in && endImage) {
            endImage->SetColor(platform::engine::Color::White());
            endImage->Object().SetActive(false);
        }
        if (onCompleted)
            onCompleted();
    };
    if (duration <= 0.0f) {
        finish();
        return;
    }
    controller->m_fadeTween = platform::tween::UiTweens::DOFade(*group, in ? 1.0f : 0.0f, duration)
                                  .SetUpdate(platform::engine::TimeKind::Unscaled)
                                  .OnComplete(std::move(finish));
}

void MenuController::ShowConnectingPanel(int maxLoadCount, bool isShowProgress)
{
    auto* controller = Instance();
    auto* panel = controller ? controller->conectingPanel.Get() : nullptr;
    if (!panel)
        return;
    panel->ShowConnecting();
    if (maxLoadCount > 0 && isShowProgress)
        panel->ShowProgress(maxLoadCount, 0);
}

void MenuController::HideConnectingPanel()
{
    auto* controller = Instance();
    auto* panel = controller ? controller->conectingPanel.Get() : nullptr;
    if (!panel || !controller->isEnableHideConnectingPanel)
        return;
    panel->HideConnecting();
    panel->HideProgress();
}

void MenuController::SetEnableHideConnectingPanel(bool enabled)
{
    if (auto* controller = Instance())
        controller->isEnableHideConnectingPanel = enabled;
}

void MenuController::ShowProgress(int maxLoadCount, int startLoadCount)
{
    auto* controller = Instance();
    if (auto* panel = controller ? controller->conectingPanel.Get() : nullptr)
        panel->ShowProgress(maxLoadCount, startLoadCount);
}

void MenuController::HideProgress()
{
    auto* controller = Instance();
    if (auto* panel = controller ? controller->conectingPanel.Get() : nullptr)
        panel->HideProgress();
}

void MenuController::AddConnectingProgress(int addValue)
{
    auto* controller = Instance();
    if (auto* panel = controller ? controller->conectingPanel.Get() : nullptr)
        panel->AddProgress(addValue);
}

}
