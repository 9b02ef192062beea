/*
 * Opens the rank dialog through HomeDestinations in a test world and compares its rows, pages and
 * bonus figures with expected ones. The constructor prepares the tables and the player, and Rank
 * sets what the current rank asks for. Rank has to run before Open, because the dialog reads its
 * data while opening. Rows and Read turn the widgets into plain values, so that one comparison
 * covers a whole list or line. Close checks that the dialog is gone before a test opens the next
 * one.
 */
#include "screens/edit/EnhanceLevelCapDialog.h"
#include "screens/edit/EnhanceLevelCapStatus.h"
#include "screens/edit/RankUpMissionPanel.h"

#include "data/master/MissionData.h"
#include "data/player/MissionInfo.h"
#include "data/player/MissionListInfo.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/edit/testing/EditWorld.h"
#include "screens/home/HomeDestinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

// Rank 1 (cap 5) asks for player level 5 and the listed missions; rank 2
// (cap 10) adds 200 HP. Mission 1 wants 10 (the player has 3), mission 2
// wants 8 (the player has 15), mission 3 wants 0 and has no record.
class EnhanceLevelCapTest : public ::testing::Test {
protected:
    EnhanceLevelCapTest()
    {
        auto& t = world.Tables();
        for (auto const* mission : { R"({"mid":1,"mtp":1,"cds":"森を抜ける","cntx":10})", R"({"mid":2,"mtp":1,"cds":"敵を倒す","cntx":8})",
                 R"({"mid":3,"mtp":1,"cds":"挨拶する","cntx":0})" })
            world.AddLinked(t.MissionDatas, mission);
        // Only the row of rank 2 is added here; rank 1 is the world's own row, which Rank adjusts.
        world.AddLinked(t.WardaneRankDatas, R"({"rank_id":2,"hp":23656,"physical_attack":140,"physical_defense":95,"magical_defense":85,"dexterity":75,"enhance_cap":10})");
        // One level short of the 5 asked for, so the level row counts as incomplete and stays in
        // the first group.
        world.profile->lv = 4;
        world.profile->nnm = "ユウ";
        auto list = std::make_shared<Data::MissionListInfo>();
        std::vector<std::shared_ptr<Data::MissionInfo>> records;
        // Mission 3 gets no record, which leads CreateConditions to pass null for it.
        for (auto [mid, prg] : { std::pair { 1, 3 }, std::pair { 2, 15 } }) {
            auto record = std::make_shared<Data::MissionInfo>();
            record->mid = mid;
            record->prg = prg;
            records.push_back(record);
        }
        list->SetNormals(records);
        world.User().MissionListInfo = list;
    }

    // Changes the world's rank row in place, so the settings last until the next call. A level of
    // 0 with an empty mission list leaves the rank without conditions. LazySetup runs last, once
    // the new values are in.
    void Rank(int rank, int nextLevel, std::string const& missions)
    {
        world.profile->rk = rank;
        world.rank->enhance_cap = 5;
        world.rank->next_rank_level = nextLevel;
        world.rank->next_rank_mission = missions;
        world.rank->LazySetup();
    }

    // The action handed over counts the closings.
    EnhanceLevelCapDialog* Open(bool isRankUp)
    {
        destinations.OpenEnhanceLevelCapDialog(isRankUp, [this] { ++closed; });
        return world.OpenedDialog<EnhanceLevelCapDialog>();
    }

    // Walks the children of the list's root instead of the dialog's own vector, so the order
    // tested is the one in the scene.
    static std::vector<std::string> Rows(EnhanceLevelCapDialog const& dialog)
    {
        std::vector<std::string> rows;
        for (auto* child : dialog.objMissionRoot->Children()) {
            auto const* panel = child->GetComponent<RankUpMissionPanel>();
            if (!panel)
                continue;
            // The word done comes from the panel's state and marked from the visible sign; writing
            // both shows when one appears without the other.
            rows.push_back(panel->textMission->GetText() + " " + panel->textProgress->GetText() + (panel->IsComplete() ? " done" : "")
                + (panel->objComplete->ActiveSelf() ? " marked" : ""));
        }
        return rows;
    }

    struct Bonus {
        std::string label, before, after, add;
        // Takes the text and the space together, because Setup switches both for the same reason.
        bool beforeShown;
        bool operator==(Bonus const&) const = default;
    };
    static Bonus Read(EnhanceLevelCapStatus const& row)
    {
        return { row.textLabel->GetText(), row.textBefore->GetText(), row.textAfter->GetText(), row.textAddValue->GetText(),
            row.textBefore->Object().ActiveSelf() && row.objSpace->ActiveSelf() };
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void Close(EnhanceLevelCapDialog* dialog)
    {
        dialog->Close(true);
        ASSERT_TRUE(world.Gone<EnhanceLevelCapDialog>());
    }

    Testing::EditWorld world;
    HomeDestinations destinations;
    int closed = 0;
};

// The level row and the missions: incomplete first, in their own order;
// progress unclamped; a missing record counts 0; a target of 0 is reached.
TEST_F(EnhanceLevelCapTest, ConditionRowsComeIncompleteFirstAndScrollAboveThree)
{
    struct Case {
        char const* missions;
        std::vector<std::string> rows;
        bool scrolls;
    };
    // The second case names mission 2 first, yet mission 1 comes before it: 3 of 10 is incomplete,
    // 15 of 8 is done. Its four rows exceed the limit of 3 and scroll. Mission 99 has no master
    // row, so the last case keeps the level row and one mission.
    for (Case const& c : {
             Case { "1,2", { "必要なプレイヤーLv.5 4/5", "【森を抜ける】を達成 3/10", "【敵を倒す】を達成 15/8 done marked" }, false },
             Case { "2,1,3", { "必要なプレイヤーLv.5 4/5", "【森を抜ける】を達成 3/10", "【敵を倒す】を達成 15/8 done marked", "【挨拶する】を達成 0/0 done marked" },
                 true },
             Case { "1,99", { "必要なプレイヤーLv.5 4/5", "【森を抜ける】を達成 3/10" }, false },
         }) {
        SCOPED_TRACE(c.missions);
        Rank(1, 5, c.missions);
        auto* dialog = Open(false);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Rows(*dialog), c.rows);
        EXPECT_EQ(dialog->scrollMission->Vertical(), c.scrolls);
        EXPECT_EQ(dialog->textUserName->GetText(), "ユウ");
        for (auto const& panel : dialog->rankUpMissionPanels) {
            if (panel && panel->textMission->GetText().find("挨拶") != std::string::npos) {
                EXPECT_FLOAT_EQ(panel->sliderProgress->Value(), 1.0f) << "a target of 0 fills the slider";
            }
        }
        Close(dialog);
    }
    // Comes from the case with mission 99.
    EXPECT_TRUE(world.Logged("EnhanceLevelCapDialog: a next-rank mission of rank 1 has no master row; left out"));
    EXPECT_EQ(closed, 3) << "each closing runs the caller's action";
}

// The page the dialog opens on, its notice, and which page button shows.
TEST_F(EnhanceLevelCapTest, PagesAndTheirButtonsFollowTheOpening)
{
    // An empty second text means that there is no other page, so no button is tapped. The word
    // after each notice names the page button expected with it.
    struct Case {
        char const* name;
        bool rankUp;
        int nextLevel;
        bool lastRank;
        std::string first, second;
        std::string rankMax;
    };
    for (Case const& c : {
             Case { "next conditions", false, 5, false, "次の等級への昇格条件 next", "昇級ボーナス back", "" },
             Case { "after a rank-up", true, 5, false, "昇級ボーナス next", "次の等級への昇格条件 back", "" },
             Case { "no further conditions", false, 0, true, "次の等級への昇格条件 none", "", "最大等級に到達しています" },
             Case { "rank-up to no further conditions", true, 0, true, "昇級ボーナス next", "次の等級への昇格条件 back", "最大等級に到達しています" },
             Case { "no conditions yet, a rank above", false, 0, false, "次の等級への昇格条件 none", "", "現在の最大等級に到達しています" },
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the row of rank 2 is taken out for a last rank and put
        // back once a later case needs it. Its presence separates the two texts for a rank without
        // conditions: without it rank 1 is the last, with it a rank above remains.
        if (c.lastRank)
            world.Tables().WardaneRankDatas.erase(std::remove_if(world.Tables().WardaneRankDatas.begin(), world.Tables().WardaneRankDatas.end(),
                                                      [](auto const& row) { return row && row->rank_id == 2; }),
                world.Tables().WardaneRankDatas.end());
        else if (!Data::DB::WardaneRankDatas().empty() && std::none_of(Data::DB::WardaneRankDatas().begin(), Data::DB::WardaneRankDatas().end(),
                     [](auto const& row) { return row && row->rank_id == 2; }))
            world.AddLinked(world.Tables().WardaneRankDatas, R"({"rank_id":2,"hp":23656,"enhance_cap":10})");
        // With no missions the level alone decides: 5 gives a condition, 0 leaves none.
        Rank(1, c.nextLevel, "");
        auto* dialog = Open(c.rankUp);
        ASSERT_NE(dialog, nullptr);
        // One word is enough, since UpdateContent shows at most one of the two buttons.
        auto page = [&] {
            std::string buttons = dialog->btnNext->Object().ActiveSelf() ? "next" : dialog->btnBack->Object().ActiveSelf() ? "back" : "none";
            return dialog->textNotice->GetText() + " " + buttons;
        };
        EXPECT_EQ(page(), c.first);
        // An empty expected text also stands for the text object being inactive.
        EXPECT_EQ(dialog->textRankMax->Object().ActiveSelf(), !c.rankMax.empty());
        EXPECT_EQ(dialog->textRankMax->GetText(), c.rankMax);
        // Checked before the tap, so it concerns the page the dialog opened with.
        EXPECT_EQ(dialog->objCondition->ActiveSelf(), !c.rankUp);
        if (!c.second.empty()) {
            world.Tap(c.first.ends_with("next") ? "ButtonNext" : "ButtonBefore");
            EXPECT_EQ(page(), c.second);
        }
        Close(dialog);
    }
}

// The preview adds the next rank's difference to the hero's totals; after
// a rank-up the totals stand with the rise, and no before value or
// decoration; a missing compared row rises by 0.
TEST_F(EnhanceLevelCapTest, TheBonusPreviewsTheNextRankOrShowsTheRiseReached)
{
    // The level condition keeps isMaxRank false; without it a plain opening would fill no bonus.
    Rank(1, 5, "");
    auto* dialog = Open(false);
    ASSERT_NE(dialog, nullptr);
    // The hero's total is read from the dialog, so the check rests on the difference between the
    // ranks: whatever the total, the next rank adds 200.
    auto const hp = Read(*dialog->statusHp).before;
    auto const total = std::stoi(hp);
    EXPECT_EQ(Read(*dialog->statusHp), (Bonus { "HP", hp, std::to_string(total + 200), "(+200)", true }));
    // The cap starts from the rank's own value: 5 + 10 - 5 = 10.
    EXPECT_EQ(Read(*dialog->statusEnhanceMax), (Bonus { "<size=25>ステータス\n強化可能Lv</size>", "5", "10", "(+5)", true }));
    EXPECT_TRUE(dialog->objNowNextImage->ActiveSelf());
    EXPECT_TRUE(dialog->objRedArrow->ActiveSelf());
    Close(dialog);

    // Risen to rank 2 from rank 1.
    world.profile->rk = 2;
    // Only the profile's rank has moved. The row of rank 1, with its cap of 5, is still in the
    // table and is the one compared with, as 2 - 1 = 1.
    dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    auto const reached = Read(*dialog->statusHp);
    EXPECT_EQ(reached.add, "(+200)");
    EXPECT_FALSE(reached.beforeShown);
    // The before text still reads 0 although it is hidden, because Setup writes it in either case.
    // 10 is the cap of rank 2, and 10 - 5 is its rise.
    EXPECT_EQ(Read(*dialog->statusEnhanceMax), (Bonus { "<size=25>ステータス\n強化可能Lv</size>", "0", "10", "(+5)", false }));
    EXPECT_FALSE(dialog->objNowNextImage->ActiveSelf());
    EXPECT_FALSE(dialog->objRedArrow->ActiveSelf());
    Close(dialog);

    // At rank 1 "after a rank-up" there is no rank 0 to compare with.
    world.profile->rk = 1;
    dialog = Open(true);
    ASSERT_NE(dialog, nullptr);
    // Rank 1 is compared with itself here, so the difference is 0 while the dialog still opens and
    // fills its lines.
    EXPECT_EQ(Read(*dialog->statusHp).add, "(+0)");
    EXPECT_TRUE(world.Logged("EnhanceLevelCapDialog: no hero rank row for rank 0; the bonus rises by 0"));
    Close(dialog);
}

}
}
