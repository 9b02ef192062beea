/*
 * Checks the party's skill buttons in a running test battle, and the plain skill icon at the end.
 * PartyWorld fills the tables and the user's deck, starts a fight and swaps in a dispatch and a
 * hook that write to a shared log. The tests tap through the UI inspector, let frames pass and
 * then compare that log, the cut-in on show and the buttons' counts. The order of the log entries
 * is part of what is tested.
 */
#include "battle/BattleUnitIcon.h"

#include "battle/BattleManager.h"
#include "battle/BattleSkillIcon.h"
#include "battle/BattleState.h"
#include "battle/BattleTimer.h"
#include "battle/HudView.h"
#include "battle/PlayerSkillExecutor.h"
#include "battle/testing/HeroWorld.h"
#include "data/DataElementUtil.h"
#include "data/master/SkillData.h"
#include "data/player/DeckInfo.h"
#include "data/player/UnitInfo.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cstdio>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
namespace Data = Brenmar::Data;

// A party of 1001 (skill 2001, 3 uses; combined 2005 with 1012), 1012 (no uses) and 1003 (2 uses).
class PartyWorld : public HeroWorld {
public:
    explicit PartyWorld(char const* deck)
    {
        auto& t = Tables();
        AddLinked(t.SkillDatas, R"({"skill_id":2001,"asset_vfx_id":"None"})");
        AddLinked(t.SkillDatas, R"({"skill_id":2005,"asset_vfx_id":"None"})");
        AddLinked(t.UnitDatas, R"({"unit_id":1001,"asset_id":"Unit_Standing_1001","icon_id":"Unit_Icon_1001"})");
        AddLinked(t.UnitDatas, R"({"unit_id":1012,"asset_id":"Unit_Standing_1012","icon_id":"Unit_Icon_1012"})");
        AddLinked(t.UnitDatas, R"({"unit_id":1003,"asset_id":"Unit_Standing_1003"})");
        // The last field makes this unit's skill a combined one when unit 1012 is in the deck as
        // well: skill 2005 at rate 1.8 in place of 2001 at 1.2.
        AddLinked(t.UnitRankDatas,
            R"({"unit_rank_id":10011,"unit_id":1001,"rank":1,"skill_id":2001,"skill_count":3,"skill_rate":1.2,"unit_combine_skill":"1012:2005*1.8"})");
        AddLinked(t.UnitRankDatas, R"({"unit_rank_id":10121,"unit_id":1012,"rank":1,"skill_id":2001,"skill_count":0})");
        AddLinked(t.UnitRankDatas, R"({"unit_rank_id":10031,"unit_id":1003,"rank":1,"skill_id":2001,"skill_count":2,"skill_rate":1.2})");
        // The deck's m1, m2 and m3 refer to these tuid values, not to unit ids: "m1":3 puts unit
        // 1003 in the first place.
        User().UnitInfoList = *Data::DataElementUtil::GetDataElementList<Data::UnitInfo>(
            R"({"ls":[{"tuid":1,"uid":1001,"rk":1,"cnt":1},{"tuid":2,"uid":1012,"rk":1,"cnt":1},{"tuid":3,"uid":1003,"rk":1,"cnt":1}]})", "ls");
        User().DeckInfos = *Data::DataElementUtil::GetDataElements<Data::DeckInfo>(deck);
        Data::DataElementUtil::OnRegisteredAllDataLayzSetup();
        preferences.SetInt(Data::User::DeckIndexKey, 0);
    }

    // Fights; the party's icons in order, with the recording dispatch and hook installed.
    std::vector<BattleUnitIcon*> Icons()
    {
        std::vector<BattleUnitIcon*> icons;
        // A fight that does not start gives an empty list, which the callers catch by asserting
        // its size.
        if (!FightWith({ { 0, EnemyWorld::Runner, 0, 100000 } }))
            return icons;
        // Replaces the hero's executor, so a skill leaves an "execute" line in the log for the
        // tests to compare.
        hero->skillExecutor = dispatch;
        if (auto* root = BattleManager::Instance()->unitIconRoot.Get()) {
            for (auto* child : root->Children()) {
                if (auto* icon = child->GetComponent<BattleUnitIcon>()) {
                    // Overwrites the hook the maker gave the icon. It must happen before the tap,
                    // because the tap copies the hook into its run.
                    icon->onUnitSkillExecuted = [this] { log.Add("unit skill calls"); };
                    icons.push_back(icon);
                }
            }
        }
        // Drops what the start of the fight logged, so the tests see only what their own taps
        // cause.
        log.Drain();
        log.events.clear();
        return icons;
    }
    void Tap(BattleUnitIcon& icon)
    {
        // Expects the tap to reach the button even where the icon will refuse it, so a covered
        // button is not mistaken for a refusal. The pause state is logged straight after, which
        // shows whether the tap had an effect.
        auto const tapped = inspector.Tap(*icon.buttonIcon);
        EXPECT_EQ(tapped.result, platform::ui::UiInspector::TapResult::Tapped) << tapped.blockedBy;
        log.Add(BattleTimer::IsPause() ? "tapped: paused" : "tapped: running");
    }
    // The cut-in `look` shows now: "single", "double" or "none".
    std::string Cutin()
    {
        // Takes the text after the eight characters of "cut-in: " from the HUD's description; no
        // such line means that no cut-in is on show.
        for (auto const& line : HudView::Describe(engine)) {
            if (line.starts_with("cut-in: "))
                return line.substr(8);
        }
        return "none";
    }

    std::shared_ptr<LoggingSkillDispatch> dispatch { std::make_shared<LoggingSkillDispatch>(log) };
};

// Sets counts inside and outside the range and checks number and grey cover together, then gives
// uses back through the manager as the dice do.
TEST(UnitIcon, UsesStayWithinTheRankRowsCountAndNoneLeftIsGrey)
{
    PartyWorld world(R"([{"no":1,"m1":1,"m2":2,"m3":3}])");
    auto const icons = world.Icons();
    ASSERT_EQ(icons.size(), 3u);
    auto& first = *icons[0];
    EXPECT_EQ(first.imageIcon->GetSprite()->name, "Unit_Icon_1001");
    EXPECT_EQ(first.textSkillCount->GetText(), "3");
    EXPECT_FALSE(first.imageGrayOut->Object().ActiveSelf());
    EXPECT_TRUE(icons[1]->imageGrayOut->Object().ActiveSelf()) << "a skill_count of 0 is grey from the start";
    EXPECT_EQ(icons[1]->textSkillCount->GetText(), "0");
    // The width of 4 is how these tests recognise the empty sprite; unit 1003 has no icon_id in
    // its row.
    EXPECT_EQ(icons[2]->imageIcon->GetSprite()->width, 4.0f) << "a unit without an icon shows the empty sprite";

    struct Case {
        std::int32_t count;
        char const* shown;
        bool grey;
    };
    // The rank row allows 3 uses, so -4 is shown as 0 and 9 as 3. Only a result of 0 turns the
    // button grey.
    for (auto const& c : { Case { 2, "2", false }, Case { 0, "0", true }, Case { -4, "0", true }, Case { 9, "3", false } }) {
        first.SetSkillCountRemain(c.count);
        EXPECT_EQ(first.textSkillCount->GetText(), c.shown) << c.count;
        EXPECT_EQ(first.imageGrayOut->Object().ActiveSelf(), c.grey) << c.count;
    }
    // The button is full after the last case above, so adding 2 has to leave it at 3.
    BattleManager::OnRecoveryUnitSkillCount(2);
    EXPECT_EQ(first.skillRemainCount, 3) << "a dice recovery on a full button changes nothing";
    first.SetSkillCountRemain(0);
    // Both buttons are at 0 before the recovery of 1. The first goes to 1, while the second stays
    // at 0 because its rank row allows none.
    icons[1]->SetSkillCountRemain(0);
    BattleManager::OnRecoveryUnitSkillCount(1);
    EXPECT_EQ(first.textSkillCount->GetText(), "1");
    EXPECT_FALSE(first.imageGrayOut->Object().ActiveSelf());
    EXPECT_EQ(icons[1]->skillRemainCount, 0) << "never above its count of 0";
}

TEST(UnitIcon, ATapPausesShowsTheCutInAndRunsTheSkillThenTheUnitSkillCalls)
{
    struct Case {
        char const* deck;
        std::size_t icon;
        char const* cutin;
        char const* execute;
    };
    // The first deck holds 1001 and 1012, so the combined skill runs at 1.80 with a double cut-in.
    // In the second, unit 1003 stands alone and runs 2001 at its own rate of 1.20 with a single
    // one.
    for (auto const& c : {
             Case { R"([{"no":1,"m1":1,"m2":2}])", 0, "double", "execute 2005 rate 1.80 Unit_Standing_1001 unit" },
             Case { R"([{"no":1,"m1":3}])", 0, "single", "execute 2001 rate 1.20 Unit_Standing_1003 unit" },
         }) {
        // Each case gets a world of its own, so no spent use or log line carries over.
        PartyWorld world(c.deck);
        auto const icons = world.Icons();
        ASSERT_GT(icons.size(), c.icon) << c.deck;
        auto& icon = *icons[c.icon];
        std::int32_t const uses = icon.skillRemainCount;
        world.Tap(icon);
        EXPECT_EQ(world.Cutin(), c.cutin) << c.deck;
        world.Tap(icon); // during the cut-in
        // The pause ends when the cut-in does, so this waits for that moment, for a limited time.
        // The skill is started in the same step.
        ASSERT_TRUE(world.RunUntil([] { return !BattleTimer::IsPause(); }, 300)) << "the cut-in ends";
        world.log.Drain();
        EXPECT_EQ(world.log.Only("tapped"), (std::vector<std::string> { "tapped: paused", "tapped: paused" })) << c.deck;
        EXPECT_EQ(world.log.Only("execute"), std::vector<std::string> { c.execute }) << c.deck;
        auto const& events = world.log.events;
        ASSERT_FALSE(events.empty());
        // The hook's line must be the last one: it runs after the dispatch has logged the skill.
        EXPECT_EQ(events.back(), "unit skill calls") << "after the dispatch";
        EXPECT_EQ(icon.skillRemainCount, uses - 1) << "one use for two taps";
        EXPECT_EQ(icon.textSkillCount->GetText(), std::to_string(uses - 1));
    }
}

TEST(UnitIcon, ATapIsRefusedWhilePausedOutOfBattleOrWithoutUses)
{
    // The first icon is unit 1003 with 2 uses, the second unit 1012 with none, so the last tap
    // below is refused for want of uses.
    PartyWorld world(R"([{"no":1,"m1":3,"m2":2}])");
    auto const icons = world.Icons();
    ASSERT_EQ(icons.size(), 2u);
    auto& icon = *icons[0];
    BattleTimer::Pause(false);
    world.Tap(icon);
    BattleTimer::Unpause();
    world.battle->BattleState = BattleState::DiceRoll;
    world.Tap(icon);
    world.battle->BattleState = BattleState::InBattle;
    world.Tap(*icons[1]);
    // Gives a tap that was wrongly accepted time to show up in the log before the checks.
    world.Frames(30);
    EXPECT_EQ(icon.skillRemainCount, 2);
    // The first entry says paused because the test itself had paused the battle. The other two say
    // running, which shows that those taps did not start a pause.
    EXPECT_EQ(world.log.Only("tapped"), (std::vector<std::string> { "tapped: paused", "tapped: running", "tapped: running" }));
    EXPECT_TRUE(world.log.Only("execute").empty());
    EXPECT_EQ(world.Cutin(), "none");
}

TEST(SkillIcon, ShowsTheSkillsIconAndRunsItsActionWhenTapped)
{
    // The deck has no members, so the icon root holds no unit buttons beside the one made here.
    PartyWorld world(R"([{"no":1}])");
    ASSERT_TRUE(world.FightWith({ { 0, EnemyWorld::Runner, 0, 100000 } }));
    platform::assets::ObjectTemplate const description("SkillButton", boost::json::parse(R"({"name": "SkillButton", "rect": {"sizeDelta": [120, 120]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "SkillIcon", "rect": {"sizeDelta": [100, 100]}, "components": [{"type": "Image", "raycastTarget": false}]}]})")
                                                                                .as_object());
    auto& object = *description.Instantiate(world.engine, BattleManager::Instance()->unitIconRoot.Get());
    auto* icon = BattleSkillIcon::Attach(object);
    int runs = 0;
    icon->Setup(Data::DB::GetSkillData(2001), [&] { ++runs; });
    EXPECT_EQ(icon->skillIcon->GetSprite()->width, 4.0f) << "a skill without an icon shows the empty sprite";
    auto const tapped = world.inspector.Tap(*object.GetComponent<platform::ui::Button>());
    EXPECT_EQ(tapped.result, platform::ui::UiInspector::TapResult::Tapped) << tapped.blockedBy;
    EXPECT_EQ(runs, 1);
    // Takes the action away again; the direct call then shows that an empty function is not run.
    icon->Setup(nullptr, {});
    icon->OnIconButtonTapped();
    EXPECT_EQ(runs, 1) << "no action, nothing runs";
}

}
