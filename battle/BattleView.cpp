/*
 * Describes the running battle as lines of text, from the battle and its clock down to the HUD and
 * the auto battle toggle. Describe starts from the battle manager and gives an empty list without
 * one; the other parts are looked up one by one, and a part that is absent is either left out or
 * named as such. Texts are read from the UI where the player sees them, while HP, states and
 * conditions come from the battle's own objects. The small helpers above it turn single values
 * into words.
 */
#include "battle/BattleView.h"

#include "battle/BattleFieldController.h"
#include "battle/EnemyAttackView.h"
#include "battle/BattleManager.h"
#include "battle/ConditionData.h"
#include "battle/PlayerConditionList.h"
#include "battle/BattleScore.h"
#include "battle/BattleTimer.h"
#include "battle/DiceEffectPanel.h"
#include "battle/EnemyController.h"
#include "battle/HudView.h"
#include "battle/PlayerController.h"
#include "data/master/EnemyData.h"
#include "battle/DiceRollInfoPanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <cstdio>

namespace Brenmar::Battle {

namespace {

// One decimal is kept, so 1.26 becomes "1.3". snprintf cuts a text that doesn't fit the buffer, so
// a huge value is shortened instead of overrunning it.
std::string Seconds(float seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
    return text;
}

// The hero's HP, shield, stamina, touch and auto battle in the player's words.
std::string HeroLine(PlayerController const& hero)
{
    // Leaves before any value is read, as the numbers mean nothing until the hero is set up.
    if (!hero.IsSetUp())
        return "hero: not set up";
    // The order matters: when touch is disabled, "no touch" wins even if the swipe flag is still
    // set.
    std::string const touch = !hero.isEnableAttacked ? "no touch" : hero.isSordAttacked ? "swiping" : "touching";
    // With 80 of 100 HP, no shield and 2.5 of 5 seconds of stamina this reads "hero: HP 80/100, no
    // shield, stamina 2.5/5.0 s, touching".
    return "hero: HP " + std::to_string(hero.hp) + "/" + std::to_string(hero.maxHp)
        + (hero.protectionHp > 0 ? ", shield " + std::to_string(hero.protectionHp) : std::string(", no shield")) + ", stamina "
        + Seconds(hero.stamina) + "/" + Seconds(PlayerController::GetStaminaLimitTime()) + " s, " + touch
        + (hero.isDeaded ? ", dead" : "") + (hero.isAutoBattle ? ", fighting on its own" : "");
}

// The live conditions (type, value, time left), when there are any.
void AddConditionsLine(std::vector<std::string>& lines, std::string const& label, std::vector<std::shared_ptr<ConditionData>> const& conditions)
{
    // Also tells whether an entry is the first: while it is empty the separator is a colon,
    // afterwards a comma.
    std::string line;
    for (auto const& condition : conditions) {
        // Empty entries and conditions about to finish are skipped, so the list can be shorter
        // than the collection.
        if (!condition || condition->IsFinishSoon())
            continue;
        // A lasting condition has no time left to work out. For the others it is the duration less
        // the time run: 8 s with 3.5 s gone gives "4.5 s left".
        line += (line.empty() ? ": " : ", ") + std::to_string(static_cast<int>(condition->Type)) + " value " + std::to_string(condition->EffectValue)
            + (condition->IsForever() ? std::string(", lasting") : ", " + Seconds(condition->Duration - condition->DurationTimer) + " s left");
    }
    // When every condition was skipped no line is added, not even the label.
    if (!line.empty())
        lines.push_back(label + line);
}

// The field's areas in the player's words.
std::string AreaName(std::string const& tag)
{
    // Tags are compared one by one, and any other tag, an empty one included, falls through to the
    // last return.
    if (tag == BattleManager::BattleFrontArea)
        return "front area";
    if (tag == BattleManager::BattleCenterArea)
        return "centre area";
    if (tag == BattleManager::BattleBackArea)
        return "back area";
    return "outside the areas";
}

}

std::vector<std::string> BattleView::Describe(platform::engine::Engine& engine)
{
    // IsValid is asked before Instance, here and for the hero and the field below, so that an
    // absent singleton is handled as null.
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    if (!manager)
        return {};
    std::vector<std::string> lines;
    lines.push_back("battle: " + BattleManager::CurrentChapterName() + " " + BattleStateName(manager->BattleState)
        + (BattleTimer::IsPause() ? ", paused" : "") + (manager->isQuestEnded ? ", quest ended" : ""));
    // A limit of zero or less counts as no limit.
    if (manager->limitTime > 0) {
        // The clock is taken from its label, so the line shows what is on screen, next to the
        // limit in seconds.
        auto const* text = manager->textTimeCount.Get();
        lines.push_back("clock: " + (text ? text->GetText() : std::string("no text")) + " of " + std::to_string(manager->limitTime) + " s");
    } else {
        lines.push_back("clock: no limit");
    }
    // Being active in the hierarchy is what counts: a banner under a hidden parent is reported as
    // hidden.
    auto const* banner = manager->warning.Get();
    lines.push_back(std::string("warning banner: ") + (banner && banner->Object().ActiveInHierarchy() ? "shown" : "hidden"));
    // The cast gives null both for no score and for a score of another kind; the score line is
    // then left out.
    if (auto const* score = dynamic_cast<BattleScore const*>(manager->battleScore.get())) {
        auto const shown = [](auto const& ref) {
            auto const* text = ref.Get();
            return text && text->Object().ActiveInHierarchy() ? text->GetText() : std::string("hidden");
        };
        // The combo needs its panel visible as well as its text, so either one being off reads
        // "hidden".
        auto const* combo = score->goComboPanel.Get();
        lines.push_back("score: " + shown(score->textScore) + ", store " + shown(score->textStoreScore) + ", combo "
            + (combo && combo->ActiveInHierarchy() ? shown(score->textCombo) : std::string("hidden")));
    }
    // The dice panel is shown only while a roll runs.
    if (auto const* dice = engine.FindFirstObjectOfType<DiceRollInfoPanel>()) {
        std::string line = "dice: " + std::string(DiceRollInfoPanel::StepName(dice->Step()));
        // A negative face means there is none to report.
        if (dice->Face() >= 0)
            line += ", face " + std::to_string(dice->Face());
        if (auto const* label = dice->textPleaseTouchScreen.Get(); label && label->Object().ActiveInHierarchy())
            line += ", \"" + label->GetText() + "\"";
        lines.push_back(line);
        for (std::size_t i = 0; i < dice->effectPanels.size(); ++i) {
            auto const* panel = dice->effectPanels[i].Get();
            if (!panel)
                continue;
            // The name and the canvas group are optional, so a panel without them still gets its
            // line.
            auto const* name = panel->textName.Get();
            auto const* group = panel->canvasGroup.Get();
            // Relies on the order of the roll steps: from step E on, the panel whose index equals
            // the rolled face is highlighted. The position in the list and that index are printed
            // separately because they need not match.
            bool const lit = dice->Step() >= DiceRollInfoPanel::RollStep::E && panel->index == dice->Face();
            lines.push_back("  panel " + std::to_string(i) + " (face " + std::to_string(panel->index) + "): " + (name ? name->GetText() : std::string())
                + (lit ? ", highlighted" : "") + (group && group->Alpha() <= 0.0f ? ", faded" : ""));
        }
    }
    auto const& enemies = BattleManager::EnemyList();
    lines.push_back("enemies: " + (enemies.empty() ? std::string("none") : std::to_string(enemies.size())));
    for (auto const* enemy : enemies) {
        // An enemy without data is listed as "?" with its live values.
        auto const* data = enemy->EnemyData();
        std::string const& area = enemy->CurrentAreaTag();
        lines.push_back("  " + (data ? data->name : std::string("?")) + (enemy->IsBoss() ? " (boss)" : "") + ": HP "
            + std::to_string(enemy->Hp()) + "/" + std::to_string(enemy->MaxHp()) + ", " + EnemyStateName(enemy->enemyState) + ", "
            + AreaName(area));
    }
    // The lines are moved out of the returned list, which isn't used again.
    for (auto& line : EnemyAttackView::Describe())
        lines.push_back(std::move(line));
    if (auto const* hero = PlayerController::IsValid() ? PlayerController::Instance() : nullptr) {
        lines.push_back(HeroLine(*hero));
        if (hero->conditionDataCollection)
            AddConditionsLine(lines, "hero conditions", hero->conditionDataCollection->Conditions());
    }
    if (auto const* field = BattleFieldController::IsValid() ? BattleFieldController::Instance() : nullptr)
        AddConditionsLine(lines, "field conditions", field->conditionDataCollection);
    // The HUD's skill buttons and condition icons.
    auto hud = HudView::Describe(engine);
    lines.insert(lines.end(), hud.begin(), hud.end());
    // Visible and switched on are reported apart, as a hidden toggle can still be on.
    auto const* toggle = manager->toggleAutoBattle.Get();
    if (!toggle)
        lines.push_back("auto battle: no toggle");
    else
        lines.push_back(std::string("auto battle: ") + (toggle->Object().ActiveInHierarchy() ? "shown" : "hidden") + ", "
            + (toggle->IsOn() ? "on" : "off"));
    return lines;
}

}
