/*
 * Turns the state of the battle's HUD into lines of text, reading the scene without changing it.
 * Describe goes through the hero skill button, the unit icons, the hero's condition icons and the
 * cut-ins in that fixed order, and leaves out a part whose object is absent. The condition lines
 * are built by AddRow and IconLine, one per icon.
 */
#include "battle/HudView.h"

#include "battle/BattleConditionIcon.h"
#include "battle/BattleManager.h"
#include "battle/BattleUnitIcon.h"
#include "battle/BattleVfx.h"
#include "battle/BattleWardaneIcon.h"
#include "battle/ConditionData.h"
#include "battle/PlayerController.h"
#include "battle/SkillCutinAnimationController.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <cstdio>

namespace Brenmar::Battle {

namespace {

// Two decimals, so 0.5 reads "0.50" and lines stay comparable. snprintf cuts what would not fit
// the buffer.
std::string Fill(float amount)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
    return text;
}

// An icon without a sprite is named "?", and one without a cover has a fill of 0.
std::string IconLine(BattleConditionIcon const& icon, bool hidden)
{
    auto const* image = icon.imageIcon.Get();
    auto const* cover = icon.imageOverIcon.Get();
    std::string line = "  condition " + (image && image->HasSprite() ? image->GetSprite()->name : std::string("?")) + ": fill "
        + Fill(cover ? cover->FillAmount() : 0.0f);
    // At the maximum the words "count max" replace the number.
    if (icon.ConditionData && icon.ConditionData->IsShowCount())
        line += icon.ConditionData->IsCountMax ? ", count max" : ", count " + std::to_string(icon.count);
    return line + (hidden ? ", hidden (requirement not met)" : "");
}

// `hidden` is the same for a whole row, since the row is what tells shown icons from hidden ones.
void AddRow(std::vector<std::string>& lines, platform::engine::SceneObject const* row, bool hidden)
{
    if (!row)
        return;
    for (auto* child : row->Children()) {
        // An icon being destroyed can still be among the children, and must not be listed.
        if (auto const* icon = child->GetComponent<BattleConditionIcon>(); icon && !child->IsDestroying())
            lines.push_back(IconLine(*icon, hidden));
    }
}

}

std::vector<std::string> HudView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    if (auto const* button = engine.FindFirstObjectOfType<BattleWardaneIcon>()) {
        // The order decides: a skill that is active reads "ready" even if IsUsed is true as well.
        // While charging, the rate counts down, so a SkillActiveRate of 0.25 reads 75 %.
        if (!button->skillRankData)
            lines.push_back("hero skill: none");
        else if (button->isSkillActived)
            lines.push_back("hero skill: ready");
        else if (button->IsUsed())
            lines.push_back("hero skill: used");
        else
            lines.push_back("hero skill: charging, " + std::to_string(static_cast<int>(std::lround(100.0f * (1.0f - button->SkillActiveRate()))))
                + " %");
    }
    // IsValid is asked before Instance, here and for the hero and the effects below, so that a
    // scene without them just yields fewer lines.
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    if (auto const* root = manager ? manager->unitIconRoot.Get() : nullptr) {
        for (auto* child : root->Children()) {
            auto const* icon = child->GetComponent<BattleUnitIcon>();
            if (!icon)
                continue;
            auto const& unit = icon->unitRankData ? icon->unitRankData->UnitData() : nullptr;
            // Without rank data the line reads "?" and "of 0", but is still written.
            lines.push_back("unit skill " + (unit ? unit->name : std::string("?")) + ": " + std::to_string(icon->skillRemainCount) + " of "
                + std::to_string(icon->unitRankData ? icon->unitRankData->SkillCount() : 0) + " left"
                + (icon->skillRemainCount <= 0 ? ", grey" : ""));
        }
    }
    if (auto const* hero = PlayerController::IsValid() ? PlayerController::Instance() : nullptr; hero && hero->uiCondition) {
        // Gathered apart from `lines`, because the heading above them depends on whether there are
        // any.
        std::vector<std::string> icons;
        AddRow(icons, hero->uiCondition->iconRoot.Get(), false);
        AddRow(icons, hero->uiCondition->iconHideRoot.Get(), true);
        lines.push_back(icons.empty() ? "conditions: none" : "conditions:");
        lines.insert(lines.end(), icons.begin(), icons.end());
    }
    if (auto const* vfx = BattleVfx::IsValid() ? BattleVfx::Instance() : nullptr) {
        // Active in the hierarchy, so a cut-in under an inactive parent does not count as shown.
        auto const shown = [](platform::engine::Ref<SkillCutinAnimationController> const& cutin) { return cutin && cutin->Object().ActiveInHierarchy(); };
        // At most one line: the double cut-in wins if both are active.
        if (shown(vfx->skillDoubleCutin))
            lines.push_back("cut-in: double");
        else if (shown(vfx->skillSingleCutin))
            lines.push_back("cut-in: single");
    }
    return lines;
}

}
