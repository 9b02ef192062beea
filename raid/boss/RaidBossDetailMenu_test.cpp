// A boss's fight report as the player reads it: marks and panels per boss,
// the damage ranking rows, the reward tab's players, the tabs by touch, the
// escape countdown on the stepped clock, and a return that reloads the boss
// and keeps the tab and the list position.

#include "raid/boss/RaidBossDetailMenu.h"

#include "data/master/EnemyData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RaidData.h"
#include "data/master/UnitData.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "data/player/raid/RaidPlayerInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "raid/RaidView.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/testing/RaidWorld.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// The two ids differ by category, and Boss::Keys and Open choose between them by the same rule, so
// the id asked for matches the one answered.
constexpr std::int64_t GroupBoss = 90001;
constexpr std::int64_t OwnBoss = 90002;
// The bytes of U+200B in UTF-8. Escaped text carries it right after "<", which stops the rest from
// being read as a tag.
constexpr char const* ZeroWidthSpace = "\xE2\x80\x8B";

// A ranking row: place, player, name, damage, favourite icon, first member.
std::string Row(int rank, int pid, std::string const& name, int damage, int icon = 0, int member = 0)
{
    // The level is derived from the place as 10 plus rank, so place 1 has level 11 and place 7 has
    // level 17. An icon or member of 0 stands for none.
    return R"({"rank":)" + std::to_string(rank) + R"(,"pid":)" + std::to_string(pid) + R"(,"nnm":")" + name + R"(","lv":)" + std::to_string(10 + rank)
        + R"(,"rk":1,"fv_tcid":)" + std::to_string(icon) + R"(,"m1":)" + std::to_string(member) + R"(,"m1rk":3,"dmg":)" + std::to_string(damage) + "}";
}

// A boss answer: category (1 group, 2 own), status (1 defeated, 2 escaped,
// 3 in combat), seconds to the escape, the ranking rows.
struct Boss {
    // The defaults describe a defeated group boss with a bonus of 15; each test changes just the
    // fields it is about.
    int cg = 1;
    int bst = 1;
    int eSec = 0;
    int getbns = 15;
    int bmhp = 20000;
    int dmgrk = 7;
    // The first name carries a colour tag to prove that names are drawn literally. The third row
    // is the player's own and agrees with dmgrk 7.
    std::vector<std::string> rows { Row(1, 11, "<color=red>蒼の剣士", 9000, 1, 1), Row(2, 12, "紅", 4000), Row(7, 1, "ブレンマー", 1234) };

    // Writes the boss as the JSON keys of the server's answer. The HP is fixed at 6000, and the
    // owner, MVP and last attacker are the same for each boss, so differences on screen come from
    // the category and the status.
    std::string Keys() const
    {
        std::string keys = R"("rbid":)" + std::to_string(cg == 1 ? GroupBoss : OwnBoss) + R"(,"rdid":1,"chid":111,"cg":)" + std::to_string(cg)
            + R"(,"bst":)" + std::to_string(bst) + R"(,"e_sec":)" + std::to_string(eSec) + R"(,"getbns":)" + std::to_string(getbns)
            + R"(,"bhp":6000,"bmhp":)" + std::to_string(bmhp) + R"(,"dmgrk":)" + std::to_string(dmgrk)
            + R"(,"ttldmg":8765432,"dmgsc":87654,"getsc":96419,"getpt":120)"
            + R"(,"owner":{"pid":1,"nnm":"<b>持主","sc":500},"mvp":{"pid":11,"nnm":"<color=red>蒼の剣士","sc":1234},"last":{"pid":12,"nnm":"紅","sc":300})";
        std::string list;
        // The comma goes before each row but the first, so an empty list gives a valid empty
        // array.
        for (auto const& row : rows)
            list += (list.empty() ? "" : ",") + row;
        return keys + R"(,"rnkls":[)" + list + "]";
    }
};

// Asks for visibility in the hierarchy, so a part that is active itself but lies on a hidden page
// counts as not shown.
bool Shown(platform::engine::SceneObject const* part) { return part && part->ActiveInHierarchy(); }
template<typename T>
bool Shown(platform::engine::Ref<T> const& part)
{
    // A scene object is asked directly, while a component is asked through the object it sits on.
    // An unbound reference counts as not shown.
    if constexpr (std::is_same_v<T, platform::engine::SceneObject>)
        return Shown(part.Get());
    else
        return part && Shown(&part->Object());
}

// Gives each test a client with the raid's masters and a scripted transport, then opens the screen
// through StartMenu as the game does.
class RaidBossDetailMenuTest : public ::testing::Test {
protected:
    RaidBossDetailMenuTest() { Reset(); }

    // A fresh world: the client as started with the raid's masters.
    void Reset()
    {
        // The old world is destroyed before the new one is built. Assigning directly would
        // construct the second while the first still lived.
        world.reset();
        world = std::make_unique<RaidWorld>();
        world->InstallRaidDestinations();
        world->destinations = nullptr;
        // The records hang together by their ids: the raid names enemy 4019 for both kinds of
        // boss, and the answers name raid 1 and chapter 111. The group and own names differ, so a
        // test can tell which one was used.
        world->AddLinked(world->Tables().EnemyDatas, R"({"enemy_id":4019,"name":"敵4019","asset_id":"Enemy_4019","sort":19})");
        world->AddLinked(world->Tables().RaidDatas,
            R"({"rdid":1,"gp_bsnm":"氷獄竜ヴェルグラス","gp_bseid":4019,"in_bsnm":"雪原の魔狼","in_bseid":4019,"p1sdt":"2026/12/20 12:00:00","p1edt":"2027/01/05 23:59:59"})");
        world->AddLinked(world->Tables().QuestChapterDatas, R"({"chapter_id":111,"name":"討伐戦","lmt_sec":300,"bslv":65,"bsrk":"S"})");
        // Icon 1 and unit 1 are the ones the first ranking row refers to; the other rows refer to
        // none.
        world->Add(world->Tables().FavoriteIconDatas, R"({"icon_id":1,"asset_id":"FavoriteIcon_01"})");
        world->AddLinked(world->Tables().UnitDatas, R"({"unit_id":1})");
    }

    void Answer(Boss const& boss) { world->transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(boss.Keys()))); }

    // Pushes the detail with the server's answer to its one request.
    void Open(Boss const& boss)
    {
        // The answer has to be queued before the menu starts, because entering the menu sends the
        // request.
        Answer(boss);
        RaidBossDetailMenu::StartMenu(boss.cg == 1 ? GroupBoss : OwnBoss, std::string("RaidMainMenu"));
        // Open is finished when the menu is current, accepts input and has used up the scripted
        // answer. A failed assertion here leaves only this method, so the tests check Menu()
        // again.
        ASSERT_TRUE(world->RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }))
            << "the detail has opened; log:\n" << LogText();
        world->Frames(5);
    }
    std::string LogText() const
    {
        std::string text;
        for (auto const& line : world->engine.Log().Lines())
            text += line.text + "\n";
        return text;
    }
    // Null while another screen is current, which the waiting conditions rely on.
    RaidBossDetailMenu* Menu() const { return dynamic_cast<RaidBossDetailMenu*>(world->controller->GetCurrentMenu()); }
    std::vector<std::string> Look() { return RaidView::Describe(world->engine); }
    // Compares whole lines, leading spaces included; a part of a line does not match.
    bool Looks(std::string const& line)
    {
        auto const lines = Look();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<RaidDamageRankingCellView*> Rows()
    {
        auto rows = world->engine.FindObjectsOfType<RaidDamageRankingCellView>();
        // Inactive row views are left out, so the count is that of the rows on display.
        std::erase_if(rows, [](auto* row) { return !row->Object().ActiveInHierarchy(); });
        // Names are compared as text, which matches the row order while the row numbers have one
        // digit; "Normal_10" would come before "Normal_2".
        std::ranges::sort(rows, [](auto* a, auto* b) { return a->Object().Name() < b->Object().Name(); });
        return rows;
    }
    std::size_t Asked(std::string_view api) const
    {
        // Counts the requests sent so far whose URL contains the given name. Tests compare two
        // counts, so earlier requests do not matter.
        return static_cast<std::size_t>(std::ranges::count_if(world->transport.Posted(), [&](auto const& post) { return post.url.find(api) != std::string::npos; }));
    }

    std::unique_ptr<RaidWorld> world;
};

TEST_F(RaidBossDetailMenuTest, EachBossShowsItsMarkBonusOwnerAndPlayers)
{
    // One boss and what the screen should show for it. The first two cases differ in the bonus
    // alone, the last two in status and escape time.
    struct Case {
        char const* name;
        Boss boss;
        char const* mark;
        bool groupBonus;
        bool owner;
        // What the reward tab's three panels read, or "hidden".
        char const* mvp;
        char const* ownerReward;
        char const* last;
    };
    // The expected form of the tagged name: the zero width space sits between "<" and "color".
    std::string const tagged = std::string("<") + ZeroWidthSpace + "color=red>蒼の剣士 +1,234";
    // In combat the panels show scores without names, so the text begins with the space that the
    // reader below puts between the two. An escaped boss hides the panels altogether.
    Case const cases[] = {
        { "defeated group boss", Boss {}, "win", true, false, tagged.c_str(), "hidden", "紅 +300" },
        { "defeated group boss without bonus", Boss { .getbns = 0 }, "win", false, false, tagged.c_str(), "hidden", "紅 +300" },
        { "escaped own boss", Boss { .cg = 2, .bst = 2 }, "lose", false, true, "hidden", "hidden", "hidden" },
        { "own boss in combat", Boss { .cg = 2, .bst = 3, .eSec = 3600 }, "none", false, true, " +1,234", " +500", " +300" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each needs its own world; otherwise the menu of the case
        // before would still be there.
        Reset();
        Open(c.boss);
        auto* menu = Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ScreenName(), "戦闘詳細");
        EXPECT_EQ(menu->BackMenuName(), "RaidMainMenu");
        EXPECT_EQ(Shown(menu->winImage) ? "win" : Shown(menu->loseImage) ? "lose" : "none", std::string(c.mark));
        EXPECT_EQ(menu->bossHpText->GetText(), "6000/20000");
        // 6000 of 20000 HP.
        EXPECT_FLOAT_EQ(menu->bossHpSlider->Value(), 0.3f);
        EXPECT_EQ(Shown(menu->getGroupBossDefeatScoreBonusPanel), c.groupBonus);
        if (c.groupBonus) {
            EXPECT_EQ(menu->getGroupBossDefeatScoreBonusText->GetText(), "+15%");
        }
        EXPECT_EQ(Shown(menu->individualRaidOwnerPanel), c.owner);
        if (c.owner) {
            // The owner's name carries a bold tag and must come out escaped as well.
            EXPECT_EQ(menu->individualRaidOwnerNameText->GetText(), std::string("<") + ZeroWidthSpace + "b>持主");
        }
        // The panels have to be read on the reward tab. On the ranking tab their page is inactive,
        // and Shown would report each of them as hidden.
        menu->OnTabButtonTapped(2);
        EXPECT_EQ(menu->getScoreText->GetText(), "96,419");
        EXPECT_EQ(menu->getPointText->GetText(), "120");
        EXPECT_EQ(menu->reward_totalDamageText->GetText(), "8,765,432");
        EXPECT_EQ(menu->damageScoreText->GetText(), "87,654");
        // Joins name and score with a space, so one string covers visibility and both texts.
        auto const read = [](platform::engine::Ref<RaidPlayerInfoPanel> const& panel) {
            return Shown(panel) ? panel->nameText->GetText() + " " + panel->scoreText->GetText() : std::string("hidden");
        };
        EXPECT_EQ(read(menu->mvpPanel), c.mvp);
        EXPECT_EQ(read(menu->ownerPanel), c.ownerReward);
        EXPECT_EQ(read(menu->lastAttackPanel), c.last);
        menu->OnTabButtonTapped(1);
    }
}

// Tests the panel by itself, built by hand with just the two texts, across the three statuses with
// and without a player.
TEST_F(RaidBossDetailMenuTest, ThePlayerPanelShowsNamesOnlyForADefeatedBoss)
{
    auto& object = world->engine.CreateObject("Panel");
    auto& panel = object.AddComponent<RaidPlayerInfoPanel>();
    panel.nameText = &world->engine.CreateObject("Name", &object).AddComponent<platform::ui::Text>();
    panel.scoreText = &world->engine.CreateObject("Score", &object).AddComponent<platform::ui::Text>();
    auto player = std::make_shared<Data::RaidPlayerInfo>();
    player->nnm = "<i>紅";
    player->sc = 12345;
    struct Case {
        Data::RaidBossStatus status;
        bool withPlayer;
        bool shown;
        char const* name;
        char const* score;
    };
    std::string const escaped = std::string("<") + ZeroWidthSpace + "i>紅";
    // The name needs both a defeated boss and a player, while the score needs only a player;
    // without one just the plus sign remains. An escaped boss hides the panel, yet its score is
    // still written.
    Case const cases[] = {
        { Data::RaidBossStatus::Defeat, true, true, escaped.c_str(), "+12,345" },
        { Data::RaidBossStatus::Defeat, false, true, "", "+" },
        { Data::RaidBossStatus::InCombat, true, true, "", "+12,345" },
        { Data::RaidBossStatus::InCombat, false, true, "", "+" },
        { Data::RaidBossStatus::Escape, true, false, "", "+12,345" },
        { Data::RaidBossStatus::Escape, false, false, "", "+" },
    };
    for (auto const& c : cases) {
        // Packs the case into one number for the trace: the status value times ten, plus one with
        // a player, so a status of 3 without a player reads 30.
        SCOPED_TRACE(static_cast<int>(c.status) * 10 + (c.withPlayer ? 1 : 0));
        // The panel starts in the opposite state, so Setup has to change it; leaving it untouched
        // would fail.
        object.SetActive(!c.shown);
        panel.Setup(c.withPlayer ? player : nullptr, c.status);
        EXPECT_EQ(object.ActiveSelf(), c.shown);
        EXPECT_EQ(panel.nameText->GetText(), c.name);
        EXPECT_EQ(panel.scoreText->GetText(), c.score);
    }
}

TEST_F(RaidBossDetailMenuTest, TheRankingListsTheServersRowsWithTheOwnPlace)
{
    Open(Boss {});
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // The place comes from the answer's own field, not from finding the player in the rows.
    EXPECT_EQ(menu->myRankText->GetText(), "7位");
    EXPECT_EQ(menu->damageRanking_totalDamageText->GetText(), "総与ダメージ : 8,765,432");
    auto const rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(menu->damageRankingScrollController->source.GetCellViewSize(0), 300.0f);
    // The size does not depend on the index, so asking beyond the three rows still gives 300.
    EXPECT_EQ(menu->damageRankingScrollController->source.GetCellViewSize(9), 300.0f) << "a row past the end";
    // Places 1 and 2 have a ranking sprite; 7 reads as text.
    EXPECT_TRUE(Shown(rows[0]->rankImage));
    EXPECT_FALSE(Shown(rows[0]->rankText));
    EXPECT_EQ(rows[0]->rankImage->GetSprite() ? rows[0]->rankImage->GetSprite()->name : "", "UI_Text_Ranking_1");
    EXPECT_FALSE(Shown(rows[2]->rankImage));
    // The third row has place 7, so the text shows the server's rank and not the row's position.
    EXPECT_EQ(rows[2]->rankText->GetText(), "7位");
    EXPECT_EQ(rows[0]->nickNameText->GetText(), std::string("<") + ZeroWidthSpace + "color=red>蒼の剣士");
    // Place 1 plus 10, as Row derives it.
    EXPECT_EQ(rows[0]->userLevelText->GetText(), "Lv.11");
    EXPECT_EQ(rows[0]->totalDamageText->GetText(), "9,000");
    EXPECT_EQ(rows[1]->nickNameText->GetText(), "紅");
    // The favourite icon only where its record exists; the first member at its rank, the others empty.
    EXPECT_TRUE(Shown(rows[0]->cardFavoriteIcon));
    EXPECT_FALSE(Shown(rows[1]->cardFavoriteIcon));
    ASSERT_TRUE(rows[0]->cardUnitIcons[0]);
    EXPECT_NE(rows[0]->cardUnitIcons[0]->Data, nullptr);
    // The member's rank comes from the row's m1rk, which Row sets to 3.
    EXPECT_EQ(rows[0]->cardUnitIcons[0]->textRank ? rows[0]->cardUnitIcons[0]->textRank->GetText() : "", "3");
    EXPECT_EQ(rows[0]->cardUnitIcons[1]->Data, nullptr);
    // The second row names member 0, so even its first slot is empty.
    EXPECT_EQ(rows[1]->cardUnitIcons[0]->Data, nullptr);
    // Row names count from zero, so Normal_2 is the third row, and its level is 10 plus 7.
    EXPECT_TRUE(Looks("  row Normal_2: 7位, ブレンマー Lv.17, 1,234")) << ::testing::PrintToString(Look());
}

TEST_F(RaidBossDetailMenuTest, NoRowsOrPlaceShowTheEmptyStates)
{
    // The HP stays 6000 while the maximum is 0, so a plain division would give infinity; the gauge
    // must read 0.
    Open(Boss { .bmhp = 0, .dmgrk = 0, .rows = {} });
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->myRankText->GetText(), "- 位");
    EXPECT_TRUE(Shown(menu->damageRankingScrollController->source.emptyView));
    // The empty view replaces the list: one shows and the other is hidden.
    EXPECT_FALSE(Shown(&menu->damageRankingScrollController->Object()));
    EXPECT_TRUE(Rows().empty());
    EXPECT_FLOAT_EQ(menu->bossHpSlider->Value(), 0.0f) << "no maximum: an empty gauge, never NaN";
    EXPECT_TRUE(Looks("  no ranking rows"));
}

TEST_F(RaidBossDetailMenuTest, AnUnknownRaidAndARowWithoutPlayerStayEmpty)
{
    std::string keys = Boss {}.Keys();
    // Swaps the raid id for one that has no master record. The length 8 covers exactly the
    // characters of the key, the colon and the digit.
    keys.replace(keys.find(R"("rdid":1)"), 8, R"("rdid":9)");
    world->transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(keys)));
    // Started by hand because Open builds its answer from a Boss, which has no field for the raid
    // id.
    RaidBossDetailMenu::StartMenu(GroupBoss, std::nullopt);
    ASSERT_TRUE(world->RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }));
    world->Frames(5);
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(menu->enemyIconImage));
    // The answer says defeated, so this shows that the missing enemy outweighs the status.
    EXPECT_FALSE(Shown(menu->winImage)) << "no mark without the raid's boss";
    // The name part is empty without the raid record, but the level still comes from chapter 111.
    EXPECT_EQ(menu->bossNameText->GetText(), " Lv.65");
    // A drawn row given no player (a recycled view) clears every part.
    auto rows = Rows();
    ASSERT_FALSE(rows.empty());
    // A cell with default values has no player, as opposed to a player with empty fields.
    RaidDamageRankingCellData const empty {};
    rows[0]->SetData(&empty);
    EXPECT_EQ(rows[0]->nickNameText->GetText(), "");
    EXPECT_EQ(rows[0]->totalDamageText->GetText(), "");
    EXPECT_FALSE(Shown(rows[0]->rankImage));
    EXPECT_FALSE(Shown(rows[0]->cardFavoriteIcon));
    EXPECT_EQ(rows[0]->cardUnitIcons[0]->Data, nullptr);
}

TEST_F(RaidBossDetailMenuTest, TheTabsSwitchByTouchAndAReturnReloadsKeepingTabAndPosition)
{
    Boss boss;
    // Adds nine rows with places 8 to 16 to the default three. Twelve rows of 300 make 3600,
    // enough for the list to scroll.
    for (int i = 4; i <= 12; ++i)
        boss.rows.push_back(Row(i + 4, 100 + i, "P" + std::to_string(i), 100));
    Open(boss);
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->TabIndex, 1);
    EXPECT_TRUE(Shown(menu->damageRankingTabPanel));
    EXPECT_FALSE(Shown(menu->rewardTabPanel));
    EXPECT_TRUE(Shown(menu->damageTabBtnObj));
    EXPECT_FALSE(Shown(menu->damageTabBtnObjUnselect));
    // Taps the unselected face, the one that is visible while the ranking is chosen.
    world->Tap("RewardTabUnselect");
    EXPECT_EQ(menu->TabIndex, 2);
    EXPECT_TRUE(Shown(menu->rewardTabPanel));
    EXPECT_FALSE(Shown(menu->damageRankingTabPanel));
    EXPECT_TRUE(Shown(menu->rewardTabBtnObj));
    EXPECT_TRUE(Shown(menu->damageTabBtnObjUnselect));
    EXPECT_TRUE(Looks("  MVP: <" + std::string(ZeroWidthSpace) + "color=red>蒼の剣士 +1,234")) << ::testing::PrintToString(Look());
    world->Tap("DamageTabUnselect");
    EXPECT_EQ(menu->TabIndex, 1);
    // Pairs an index with the tab it must lead to. The values outside 1 and 2 check both ends: 0
    // falls to the ranking and 5 to the reward.
    for (auto [asked, tab] : { std::pair { 0, 1 }, std::pair { 2, 2 }, std::pair { 5, 2 }, std::pair { 1, 1 } }) {
        menu->OnTabButtonTapped(asked);
        EXPECT_EQ(menu->TabIndex, tab) << "asked " << asked;
    }

    // Scroll half-way, choose the reward tab, leave and come back.
    auto& list = *menu->damageRankingScrollController->source.view;
    ASSERT_GT(list.ScrollSize(), 0.0f) << "twelve rows of 300 overflow the list";
    list.SetScrollPosition(list.ScrollSize() * 0.5f);
    // Leaving from the reward tab is the harder case: the ranking list is hidden, and its position
    // still has to be saved.
    menu->OnTabButtonTapped(2);
    auto const before = Asked("RaidBossInfo");
    world->engine.CreateObject("Other");
    RaidBossMenu::StartMenu(GroupBoss, true, std::nullopt);
    // Scripted after StartMenu but before the engine is run on, in time for the boss screen's
    // request.
    Answer(Boss {});
    ASSERT_TRUE(world->RunUntil([&] { return dynamic_cast<RaidBossMenu*>(world->controller->GetCurrentMenu()) && MenuController::IsUIEnable(); }));
    // The old pointer is still used here: the menu has been left but not destroyed.
    EXPECT_FLOAT_EQ(menu->ScrollPosition, 0.5f) << "the position is kept when leaving";
    Answer(boss);
    world->controller->BackMenu(std::string(), MenuTransition::Fade);
    // The controller must bring back the same object, since the tab and the position are kept in
    // its fields.
    ASSERT_TRUE(world->RunUntil([&] { return Menu() == menu && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }));
    world->Frames(3);
    EXPECT_EQ(Asked("RaidBossInfo"), before + 2) << "the boss screen's and the return's";
    EXPECT_EQ(menu->TabIndex, 2);
    EXPECT_TRUE(Shown(menu->rewardTabPanel));
    // The reload set the rows anew, so this proves that the saved position was applied to them and
    // not just remembered.
    EXPECT_NEAR(menu->damageRankingScrollController->NormalizedScrollPosition(), 0.5f, 0.01f);
}

TEST_F(RaidBossDetailMenuTest, TheOwnBossesEscapeCountsDownEachSecondAndStopsAtZero)
{
    // An own boss in combat with seconds left is the one combination that starts the countdown.
    Open(Boss { .cg = 2, .bst = 3, .eSec = 10 });
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->individualRaidEscapePanel));
    EXPECT_TRUE(menu->IsCountDownRunning());
    // Steps until the data itself says 3 seconds, so the test does not depend on how much time
    // opening the screen has used.
    while (menu->raidBossInfo->RaidBossEscapeRemainSeconds() > 3)
        world->engine.Step(1.0f);
    // A step of no length gives the engine another turn while the remaining time stays at 3.
    world->engine.Step(0.0f);
    EXPECT_EQ(menu->individualRaidEscapeText->GetText(), "00:03");
    world->engine.Step(1.0f);
    EXPECT_EQ(menu->individualRaidEscapeText->GetText(), "00:02");
    EXPECT_TRUE(Looks("raid boss detail: 雪原の魔狼 S, HP 6000/20000, owner <" + std::string(ZeroWidthSpace) + "b>持主, escapes in 00:02, ranking tab"))
        << ::testing::PrintToString(Look());
    // Two seconds are left, so four steps go past zero and also show that nothing brings the panel
    // back.
    for (int i = 0; i < 4; ++i)
        world->engine.Step(1.0f);
    EXPECT_FALSE(Shown(menu->individualRaidEscapePanel));
    EXPECT_FALSE(menu->IsCountDownRunning());
    // The same line as before without the escape part; the owner stays after the time is up.
    EXPECT_TRUE(Looks("raid boss detail: 雪原の魔狼 S, HP 6000/20000, owner <" + std::string(ZeroWidthSpace) + "b>持主, ranking tab"))
        << ::testing::PrintToString(Look());
}

TEST_F(RaidBossDetailMenuTest, ARefusedBossLeavesTheScreenUnfilledWithTheErrorDialog)
{
    // The reply succeeds as HTTP but carries a result code that the client treats as an error, and
    // it has no boss in it.
    world->transport.Script(platform::http::FakeReply::Ok(
        R"({"result":44,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24","mst_ver":"1","asset_ver":"1"})"));
    RaidBossDetailMenu::StartMenu(GroupBoss, std::nullopt);
    // Unlike Open, this wait does not ask for enabled input, since an error dialog is expected
    // here.
    ASSERT_TRUE(world->RunUntil([&] { return Menu() && world->transport.ScriptedLeft() == 0; }));
    world->Frames(30);
    auto* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // No boss was ever loaded, so the failure path itself has to hide the contents.
    EXPECT_FALSE(Shown(menu->goDetailContents));
    EXPECT_TRUE(Looks("raid boss detail: not loaded"));
}

TEST_F(RaidBossDetailMenuTest, TheBossScreensDetailButtonOpensTheReport)
{
    world->AddLinked(world->Tables().QuestChapterDatas, R"({"chapter_id":112,"name":"討伐戦2","lmt_sec":300,"bslv":70,"bsrk":"S"})");
    // Two answers are needed in this test, one for the boss screen and one for the report, because
    // each screen sends its own request.
    Answer(Boss { .bst = 3 });
    RaidBossMenu::StartMenu(GroupBoss, true, std::nullopt);
    ASSERT_TRUE(world->RunUntil([&] { return dynamic_cast<RaidBossMenu*>(world->controller->GetCurrentMenu()) && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }));
    world->Frames(5);
    // Queued before the tap, so it is ready when the report asks.
    Answer(Boss { .bst = 3 });
    world->Tap("BossDetailButton");
    ASSERT_TRUE(world->RunUntil([&] { return Menu() && MenuController::IsUIEnable() && world->transport.ScriptedLeft() == 0; }));
    world->Frames(3);
    // The button has to pass on the id of the boss on screen.
    EXPECT_EQ(Menu()->RaidBossUniqueId, GroupBoss);
    // The report was opened without a back target, which reads as an empty name.
    EXPECT_EQ(Menu()->BackMenuName(), "");
    // The bonus is shown for a group boss still in combat too, as it depends on the category and
    // the amount, not on the status.
    EXPECT_TRUE(Looks("raid boss detail: 氷獄竜ヴェルグラス Lv.65, HP 6000/20000, group bonus +15%, ranking tab")) << ::testing::PrintToString(Look());
}

}
}
