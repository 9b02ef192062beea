/*
 * Turns a tab number into active and inactive scene objects, and turns a tap on an unselected
 * button back into a tab number. Both directions rest on one rule, that array slot i belongs to
 * tab i + 1, so the panels, the buttons and the paths must be given in the same order.
 */
#include "raid/ranking/RaidRankingTabs.h"

#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace Brenmar::Menu {

std::int32_t RaidRankingTabs::Clamp(std::int32_t tabIndex) { return std::clamp(tabIndex, 1, 3); }

void RaidRankingTabs::Show(std::int32_t tabIndex, Objects const& panels, Objects const& selected, Objects const& unselected)
{
    // The number is not clamped here: 0 or 4 matches no slot, which hides the three panels and
    // shows the three unselected buttons.
    for (std::size_t i = 0; i < panels.size(); ++i) {
        bool const shown = tabIndex == static_cast<std::int32_t>(i) + 1;
        NullExtensions::UpdateActive(panels[i], shown);
        NullExtensions::UpdateActive(selected[i], shown);
        NullExtensions::UpdateActive(unselected[i], !shown);
    }
}

RaidRankingTabs::Objects RaidRankingTabs::BindUnselected(
    platform::engine::SceneObject* root, std::array<std::string_view, 3> const& paths, std::function<void(std::int32_t)> tapped)
{
    Objects buttons {};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        auto const tab = static_cast<std::int32_t>(i) + 1;
        // The callback is captured by value, so each button keeps its own copy after this function
        // has returned.
        auto* button = platform::assets::TemplateBinding::OnClick(root, paths[i], [tapped, tab] {
            if (tapped)
                tapped(tab);
        });
        // A path without a button leaves null in its slot, so the later slots keep their tab.
        buttons[i] = button ? &button->Object() : nullptr;
    }
    return buttons;
}

}
