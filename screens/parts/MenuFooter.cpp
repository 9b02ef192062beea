/*
 * Shows and hides the footer, marks the selected tab, turns taps into screen openings and keeps
 * the badges current. A tap's label is parsed to a menu type, which picks the destination to open;
 * the mark is moved separately by UpdateFooterMenuButton. Badges are refreshed by a routine that
 * starts whenever the footer is enabled and reads the badge source at intervals once the player is
 * logged in; the treasure-box part can also be refreshed on request.
 */
#include "screens/parts/MenuFooter.h"

#include "data/DB.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/Utils.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "screens/parts/FooterBadgeSource.h"
#include "screens/parts/MenuDestinations.h"

#include <array>
#include <utility>

namespace Brenmar::Menu {

namespace {

void SetActive(platform::engine::SceneObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

template<typename T>
void SetActive(platform::engine::Ref<T> const& component, bool active)
{
    if (auto* found = component.Get())
        found->Object().SetActive(active);
}

// Hiding turns off the canvas and the alpha but leaves the footer's object active, so the badge
// routine keeps running while the footer is out of sight.
void SetShown(bool shown)
{
    auto* footer = MenuFooter::Instance();
    if (!footer)
        return;
    if (auto* canvas = footer->canvas.Get())
        canvas->SetEnabled(shown);
    if (auto* group = footer->canvasGroup.Get())
        group->SetAlpha(shown ? 1.0f : 0.0f);
}

// A new menu type needs a row here and also an entry in SelectedType, UpdateFooterMenuButton and
// OnSelectFooterMenu, since each lists the types by hand.
constexpr std::array<std::pair<std::string_view, FooterMenuType>, 6> Members { {
    { "None", FooterMenuType::None },
    { "Home", FooterMenuType::Home },
    { "EditParty", FooterMenuType::EditParty },
    { "EditWardane", FooterMenuType::EditWardane },
    { "Shop", FooterMenuType::Shop },
    { "TreasureBox", FooterMenuType::TreasureBox },
} };

}

FooterMenuType ParseFooterMenuType(std::string_view label)
{
    for (auto const& [name, type] : Members) {
        if (name == label)
            return type;
    }
    return FooterMenuType::None;
}

FooterBadgeSource const& FooterBadgeSource::Current()
{
    return platform::engine::InstalledOrNone<FooterBadgeSource>();
}

void MenuFooter::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    canvas = Object().GetComponent<platform::ui::Canvas>();
    canvasGroup = Object().GetComponent<platform::ui::CanvasGroup>();
}

void MenuFooter::OnEnable()
{
    // Stops the earlier routine first, so a quick disable and enable cannot leave two loops
    // refreshing the badges side by side.
    if (updateTreasureBoxBadge)
        StopRoutine(updateTreasureBoxBadge);
    updateTreasureBoxBadge = StartRoutine(BadgeRoutine(this));
}

void MenuFooter::Show() { SetShown(true); }
void MenuFooter::Hide() { SetShown(false); }

bool MenuFooter::IsShown() const
{
    // Reads the canvas alone: a footer without one counts as not shown, whatever its alpha.
    return canvas && canvas->IsEnabled();
}

FooterMenuType MenuFooter::SelectedType() const
{
    std::array<std::pair<platform::engine::SceneObject*, FooterMenuType>, 5> const marks { {
        { buttonHomeSelect.Get(), FooterMenuType::Home },
        { buttonEditPartySelect.Get(), FooterMenuType::EditParty },
        { buttonEditWardaneSelect.Get(), FooterMenuType::EditWardane },
        { buttonShopSelect.Get(), FooterMenuType::Shop },
        { buttonTreasureBoxSelect.Get(), FooterMenuType::TreasureBox },
    } };
    for (auto const& [mark, type] : marks) {
        if (mark && mark->ActiveSelf())
            return type;
    }
    return FooterMenuType::None;
}

void MenuFooter::UpdateFooterMenuButton(FooterMenuType type)
{
    auto* footer = Instance();
    if (!footer)
        return;
    // All five marks are set on each call, so at most one is left active; passing None clears them
    // all.
    SetActive(footer->buttonShopSelect.Get(), type == FooterMenuType::Shop);
    SetActive(footer->buttonTreasureBoxSelect.Get(), type == FooterMenuType::TreasureBox);
    SetActive(footer->buttonHomeSelect.Get(), type == FooterMenuType::Home);
    SetActive(footer->buttonEditPartySelect.Get(), type == FooterMenuType::EditParty);
    SetActive(footer->buttonEditWardaneSelect.Get(), type == FooterMenuType::EditWardane);
}

void MenuFooter::OnSelectFooterMenu(FooterMenuType type)
{
    auto& destinations = MenuDestinations::Current();
    switch (type) {
    case FooterMenuType::Home:
        destinations.OpenHomeMenu(MenuTransition::Fade, {});
        break;
    case FooterMenuType::EditParty:
        destinations.OpenEditPartyMenu();
        break;
    case FooterMenuType::EditWardane:
        destinations.OpenEditWardaneMenu();
        break;
    case FooterMenuType::Shop:
        destinations.OpenShopMenu(true);
        break;
    case FooterMenuType::TreasureBox:
        destinations.OpenTreasureBoxMenu();
        break;
    case FooterMenuType::None:
        break;
    }
}

void MenuFooter::OnFooterButtonTapped(std::string_view label)
{
    Audio::AudioManager::OnPlayTapStrongSE();
    // The mark is left to the screen that opens (each marks its own button
    // once loaded): a screen the stack refuses must not take it.
    OnSelectFooterMenu(ParseFooterMenuType(label));
}

void MenuFooter::SetUpdateBoxPanel(platform::engine::Component* boxPanel)
{
    if (auto* footer = Instance())
        footer->updateBoxPanel = boxPanel;
}

platform::engine::Component* MenuFooter::GetUpdateBoxPanel()
{
    auto* footer = Instance();
    return footer ? footer->updateBoxPanel.Get() : nullptr;
}

void MenuFooter::UpdateTreasureBoxContent()
{
    if (auto* footer = Instance())
        footer->UpdateTreasureBoxBadge();
}

void MenuFooter::UpdateTreasureBoxBadge()
{
    auto const boxes = FooterBadgeSource::Current().TreasureBoxes();
    // No list is different from an empty one: here the panel is not told anything either, while a
    // count of 0 goes on and switches the indicators off.
    if (!boxes)
        return;
    // The three indicators exclude one another. With count 2 and unlocking true only the time
    // shows; with unlocking false, openable picks the can-open badge over the all-locked one; with
    // count 0 all three are off.
    bool const owned = boxes->count > 0;
    SetActive(objOpenBoxTime.Get(), owned && boxes->unlocking);
    SetActive(animCanOpenBox, owned && !boxes->unlocking && boxes->openable);
    SetActive(animAllBoxLocked, owned && !boxes->unlocking && !boxes->openable);
    std::optional<std::string> text;
    if (owned && boxes->unlocking && boxes->firstUnlockingOpenTime) {
        text = Pellorin::Utils::GetSecondText(*boxes->firstUnlockingOpenTime - Data::DB::GetTimeNow());
        if (auto* shown = textOpenBoxTime.Get())
            shown->SetText(*text);
    }
    // The panel is stored as a plain Component, so the cast finds out whether it takes the
    // countdown; no panel, or one of another kind, gives null. The call is made even when text is
    // none, so that an ended countdown is reported too.
    if (auto* panel = dynamic_cast<UnlockingTimeReceiver*>(updateBoxPanel.Get()))
        panel->UpdateUnlocingTime(text);
}

platform::engine::Routine MenuFooter::BadgeRoutine(MenuFooter* self)
{
    // Until login the loop just waits and asks again, so the first refresh comes about one
    // interval after it at the latest. The condition is tested on each wake, which ends the
    // routine once the footer is disabled; OnEnable starts a new one.
    while (self->IsActiveAndEnabled()) {
        if (Data::DB::IsLoggedIn()) {
            self->UpdateTreasureBoxBadge();
            SetActive(self->animHasFreeItem, FooterBadgeSource::Current().HasFreeShopItem());
        }
        co_await platform::engine::WaitSeconds(BadgeInterval);
    }
}

}
