#include "battle/BattleView.h"

#include "battle/BattleManager.h"
#include "battle/BattleTimer.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Brenmar::Battle {

std::vector<std::string> BattleView::Describe(platform::engine::Engine&)
{
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    if (!manager)
        return {};
    std::vector<std::string> lines;
    lines.push_back("battle: " + BattleManager::CurrentChapterName() + " " + BattleStateName(manager->BattleState)
        + (BattleTimer::IsPause() ? ", paused" : "") + (manager->isQuestEnded ? ", quest ended" : ""));
    if (manager->limitTime > 0) {
        auto const* text = manager->textTimeCount.Get();
        lines.push_back("clock: " + (text ? text->GetText() : std::string("no text")) + " of " + std::to_string(manager->limitTime) + " s");
    } else {
        lines.push_back("clock: no limit");
    }
    auto const* banner = manager->warning.Get();
    lines.push_back(std::string("warning banner: ") + (banner && banner->Object().ActiveInHierarchy() ? "shown" : "hidden"));
    if (auto const* score = dynamic_cast<BattleScore const*>(manager->battleScore.get())) {
        auto const shown = [](auto const& ref) {
            auto const* text = ref.Get();
            return text && text->Object().ActiveInHierarchy() ? text->GetText() : std::string("hidden");
        };
        auto const* combo = score->goComboPanel.Get();
        lines.push_back("score: " + shown(score->textScore) + ", store " + shown(score->textStoreScore) + ", combo "
            + (combo && combo->ActiveInHierarchy() ? shown(score->textCombo) : std::string("hidden")));
    }
    auto const* toggle = manager->toggleAutoBattle.Get();
    if (!toggle)
        lines.push_back("auto battle: no toggle");
    else
        lines.push_back(std::string("auto battle: ") + (toggle->Object().ActiveInHierarchy() ? "shown" : "hidden") + ", "
            + (toggle->IsOn() ? "on" : "off"));
    return lines;
}

}
