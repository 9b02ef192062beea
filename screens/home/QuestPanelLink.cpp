/*
 * Passes the home screen's calls on to the quest selection panel and the bonus banners, which it
 * reaches through Refs. The panel takes set-up, show, pause and animation calls, while the banners
 * take only set-up and the badge redraw. If a target is gone its call does nothing, and queries
 * answer false or zero.
 */
#include "screens/home/QuestPanelLink.h"

#include "screens/home/BonusUpPanel.h"
#include "screens/quest/QuestSelectInfoPanel.h"

namespace Brenmar::Menu {

void QuestPanelLink::Setup(QuestSkip onQuestSkip, std::optional<std::int32_t> chapterId)
{
    if (auto* quest = panel.Get())
        quest->Setup(std::move(onQuestSkip), chapterId);
    // The banners are set up even when the panel's Ref is empty.
    for (auto const& banner : bonusUpPanels) {
        if (auto* bonus = banner.Get())
            bonus->Setup();
    }
}

bool QuestPanelLink::IsPause() const { return panel && panel->IsPause; }

void QuestPanelLink::Show()
{
    if (auto* quest = panel.Get())
        quest->Show();
}

void QuestPanelLink::Hide()
{
    if (auto* quest = panel.Get())
        quest->Hide();
}

void QuestPanelLink::Pause()
{
    if (auto* quest = panel.Get())
        quest->Pause();
}

void QuestPanelLink::Resume()
{
    if (auto* quest = panel.Get())
        quest->Resume();
}

bool QuestPanelLink::StartInAnimation() { return panel && panel->StartInAnimation(); }
bool QuestPanelLink::StartOutAnimation() { return panel && panel->StartOutAnimation(); }
// Without a panel the time is zero, matching the false from StartOutAnimation.
float QuestPanelLink::OutAnimationTime() const { return panel ? panel->OutAnimationTime : 0.0f; }

void QuestPanelLink::TopMenuTransition()
{
    if (auto* quest = panel.Get())
        quest->TopMenuTransition();
}

void QuestPanelLink::UpdateBadgeUIParts()
{
    for (auto const& banner : bonusUpPanels) {
        if (auto* bonus = banner.Get())
            bonus->UpdateUI();
    }
}

}
