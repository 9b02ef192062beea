#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/anim/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "screens/parts/FooterMenuType.h"
#include "screens/parts/Forward.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class UnlockingTimeReceiver;

// The bar of main-menu buttons at the bottom of the menus, in the first
// scene: home, party, hero, shop and treasure boxes, the selected one marked
// (by the screen shown, once it has loaded, never by the tap alone).
// Its badges (the unlocking countdown, a box that can be opened, every box
// waiting, a free shop item) are recomputed every 0.2 s of scaled time while
// the footer is active and enabled, also while it is hidden.
class MenuFooter : public Pellorin::SingletonSceneBehaviour<MenuFooter> {
public:
    static constexpr float BadgeInterval = 0.2f;

    platform::engine::Ref<platform::engine::SceneObject> buttonShopSelect;
    platform::engine::Ref<platform::engine::SceneObject> buttonTreasureBoxSelect;
    platform::engine::Ref<platform::engine::SceneObject> buttonHomeSelect;
    platform::engine::Ref<platform::engine::SceneObject> buttonEditPartySelect;
    platform::engine::Ref<platform::engine::SceneObject> buttonEditWardaneSelect;
    platform::engine::Ref<platform::anim::Animator> animCanOpenBox;
    platform::engine::Ref<platform::anim::Animator> animAllBoxLocked;
    platform::engine::Ref<platform::engine::SceneObject> objOpenBoxTime;
    platform::engine::Ref<platform::ui::Text> textOpenBoxTime;
    platform::engine::Ref<platform::anim::Animator> animHasFreeItem;
    platform::engine::Ref<platform::ui::Canvas> canvas;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    // The registered slot (a component that is an UnlockingTimeReceiver).
    platform::engine::Ref<platform::engine::Component> updateBoxPanel;
    platform::engine::RoutineHandle updateTreasureBoxBadge;

    static void Show();
    static void Hide();
    static void UpdateFooterMenuButton(FooterMenuType type);
    static void OnSelectFooterMenu(FooterMenuType type);
    void OnFooterButtonTapped(std::string_view label);
    // The component must also be an UnlockingTimeReceiver; null unregisters.
    static void SetUpdateBoxPanel(platform::engine::Component* boxPanel);
    static platform::engine::Component* GetUpdateBoxPanel();
    static void UpdateTreasureBoxContent();

    bool IsShown() const;
    // The selected tab, None when no mark is on.
    FooterMenuType SelectedType() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    static platform::engine::Routine BadgeRoutine(MenuFooter* self);
    void UpdateTreasureBoxBadge();
};

}
