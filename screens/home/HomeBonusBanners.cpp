/*
 * Passes setup and badge updates on to each bonus banner whose Ref still resolves; the Setup
 * arguments are not used.
 */
#include "screens/home/HomeBonusBanners.h"

#include "screens/home/BonusUpPanel.h"

namespace Brenmar::Menu {

void HomeBonusBanners::Setup(QuestSkip, std::optional<std::int32_t>)
{
    for (auto const& banner : bonusUpPanels) {
        if (auto* panel = banner.Get())
            panel->Setup();
    }
}

void HomeBonusBanners::UpdateBadgeUIParts()
{
    for (auto const& banner : bonusUpPanels) {
        if (auto* panel = banner.Get())
            panel->UpdateUI();
    }
}

}
