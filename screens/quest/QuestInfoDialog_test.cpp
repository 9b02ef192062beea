// The road from a chapter page to the battle as the player meets it: the
// page's auto-battle toggle and score rank, the chapter information dialog
// (waves, cost, best score, boxes, enemies, decks, skip entry), every way
// the dialog closes, and the quest start's checks in their order.

#include "screens/quest/QuestInfoDialog.h"

#include "data/DBTexts.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "data/master/TreasureBoxDropData.h"
#include "data/master/UnitData.h"
#include "data/player/DeckInfo.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UnitInfo.h"
#include "foundation/RecordJson.h"
#include "net/QuestStartResponse.h"
#include "platform/device/WebView.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/other/testing/OtherWorld.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardTreasureBoxIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/quest/QuestInfoPanel.h"
#include "screens/quest/QuestPanelLayout.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "screens/quest/QuestSkipDialog.h"
#include "screens/quest/RecoveryStaminaDialog.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Testing::OtherWorld;

// What the battle was handed, instead of a battle.
class FakeBattle : public BattleSceneEntry {
public:
    // Keeps a reference to the fixture's list rather than a copy, so a test sees each load as soon
    // as it happens.
    explicit FakeBattle(std::vector<std::string>& loads)
        : m_loads(loads)
    {
    }
    // Writes one line per load as chapter id, colon, transaction id, with ":auto" added for auto
    // battle: "101:T-101-1" or "101:T-101-2:auto". A null chapter is written as 0. Returning true
    // reports a successful load.
    bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Net::QuestStartResponse const>, bool isAutoBattle) override
    {
        m_loads.push_back(std::to_string(chapterData ? chapterData->chapter_id : 0) + ":" + transactionId + (isAutoBattle ? ":auto" : ""));
        return true;
    }

private:
    std::vector<std::string>& m_loads;
};

// Chapter 101 (cost 6, two sections, boxes 2 and 1, two enemies sorted
// against their ids, skippable), 102 (a boss chapter), 201 (its period
// ended). Three decks of four slots; deck 2 has units 1 and 3.
class QuestInfoTest : public ::testing::Test {
protected:
    // Registers scenes and the battle service first, then fills the player and the master tables,
    // and builds the panel last, so that whatever the panel reads is already there.
    QuestInfoTest()
    {
        QuestInfoDialog::RegisterScene(world.engine);
        QuestSkipDialog::RegisterScene(world.engine);
        RecoveryStaminaDialog::RegisterScene(world.engine);
        world.engine.Services().Emplace<BattleSceneEntry, FakeBattle>(loads);
        world.engine.RegisterScene("Battle", [](platform::engine::Engine& e, platform::engine::Scene&) { e.CreateObject("BattleManager"); });
        // Three points short of the maximum of 20, at 180 seconds a point, gives the 540 below.
        // SetStamina keeps the same relation. Setup comes after the raw fields are written.
        world.profile->max_st = 20;
        world.profile->st = 17;
        world.profile->st_sec = 540;
        world.profile->free_pt = 350;
        world.profile->Setup();

        auto& t = world.Tables();
        // The only chapter here with is_rank and skip set, so the score rank and the skip entry
        // can appear for it and not for the others.
        world.Add(t.QuestChapterDatas, R"({"chapter_id":101,"name":"はじまりの森","cost":6,"skip":1,"is_rank":1})");
        world.Add(t.QuestChapterDatas, R"({"chapter_id":102,"name":"森の主","cost":9,"is_boss":1})");
        world.Add(t.QuestChapterDatas, R"({"chapter_id":201,"name":"冬の森","cost":6,"chapter_type":2,)"
                                       R"("start_datetime":"2026/12/01 00:00:00","end_datetime":"2026/12/02 00:00:00"})");
        world.Add(t.QuestSectionDatas, R"({"section_id":1,"chapter_id":101})");
        world.Add(t.QuestSectionDatas, R"({"section_id":2,"chapter_id":101,"is_last":1})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"木の宝箱","asset_id":"Icon_Box_1"})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":2,"name":"銀の宝箱","asset_id":"Icon_Box_2","url":"https://example.test/box2"})");
        // Box 2 is recorded before box 1, so a list that merely kept the record order would fail
        // the check for order by id.
        world.Add(t.TreasureBoxDropDatas, R"({"treasure_drop_id":1,"chapter_id":101,"treasure_box_id":2})");
        world.Add(t.TreasureBoxDropDatas, R"({"treasure_drop_id":2,"chapter_id":101,"treasure_box_id":1})");
        // Sort runs against the ids: 502 has sort 1 and must come before 501 with sort 2.
        world.Add(t.EnemyDatas, R"({"enemy_id":501,"name":"スライム","sort":2})");
        world.Add(t.EnemyDatas, R"({"enemy_id":502,"name":"ゴブリン","sort":1})");
        // Waves name enemies by rank id, not enemy id: 5011 leads to enemy 501 and 5021 to enemy
        // 502.
        world.AddLinked(t.EnemyRankDatas, R"({"erid":5011,"eid":501})");
        world.AddLinked(t.EnemyRankDatas, R"({"erid":5021,"eid":502})");
        // The same enemy stands twice in this wave, so the enemy list has a duplicate to drop.
        world.AddLinked(t.QuestWaveDatas, R"({"chid":101,"sid":1,"wid":1,"e1":5011,"e2":5011})");
        world.AddLinked(t.QuestWaveDatas, R"({"chid":101,"sid":2,"wid":1,"e1":5021})");
        // Each unit's own id is 10 plus its master id, giving 11 and 13. The decks below refer to
        // these own ids, while UnitsShown reports the master ids 1 and 3.
        for (int id : { 1, 3 }) {
            world.Add(t.UnitDatas, "{\"unit_id\":" + std::to_string(id) + "}");
            auto unit = std::make_shared<Data::UnitInfo>(
                Json::ReadText<Data::UnitInfo>("{\"tuid\":" + std::to_string(10 + id) + ",\"uid\":" + std::to_string(id) + ",\"rk\":1,\"cnt\":1}"));
            unit->LazySetup();
            world.User().UnitInfoList.push_back(unit);
        }
        // The current deck index is the position in this list, so "no":2 is index 1. Decks 1 and 3
        // have no members and stand for the empty case.
        for (auto const* deck : { R"({"no":1})", R"({"no":2,"m1":11,"m3":13})", R"({"no":3})" })
            world.User().DeckInfos.push_back(std::make_shared<Data::DeckInfo>(Json::ReadText<Data::DeckInfo>(deck)));

        panel = QuestPanelLayout::Build(world.engine, *world.controller->goMenuContentRoot);
        // The callback records which chapter a skip was asked for, with 0 for a null chapter, so a
        // test can show that no skip was passed on.
        panel->Setup([this](std::shared_ptr<Data::QuestChapterData> chapter) { skipped.push_back(chapter ? chapter->ChapterId() : 0); }, {});
        panel->isActive = true;
    }

    // Builds a player's record without adding it to the player. The rank is fixed at A, so whether
    // a rank image shows depends on the chapter alone. The id may be one without a master chapter,
    // such as 999.
    std::shared_ptr<Data::QuestChapterInfo> Info(std::int32_t id, Data::ChapterResult result, std::int32_t score = 0)
    {
        auto info = std::make_shared<Data::QuestChapterInfo>();
        info->chid = id;
        info->score = score;
        info->SetChapterResult(result);
        info->SetScoreRank(Data::QuestScoreRankTypes::A);
        // Comes after the id, score, result and rank are set, so the setup works on the finished
        // record.
        info->LazySetup();
        return info;
    }
    // Opens the dialog through the panel but without a tap on a page, so the selection that a tap
    // would have made is set by hand first. Tests then check whether closing keeps or drops that
    // selection.
    QuestInfoDialog* OpenDialog(std::shared_ptr<Data::QuestChapterInfo> info)
    {
        panel->SelectChapterInfo = info;
        panel->OnOpenQuestInfo(info);
        return world.OpenedDialog<QuestInfoDialog>();
    }
    // Bypasses the panel and the tables, so a test can show combinations of values that no chapter
    // in the fixture has. No panel waits for the result of a dialog opened this way.
    QuestInfoDialog* OpenData(std::shared_ptr<QuestInfoDialogData> data)
    {
        QuestInfoDialog::Open(std::move(data));
        return world.OpenedDialog<QuestInfoDialog>();
    }
    // A failed assertion here returns from this helper only; the calling test is marked as failed
    // but runs on.
    void Close()
    {
        world.controller->OnForceCloseDialogs();
        ASSERT_TRUE(world.Gone<QuestInfoDialog>());
    }
    // A finger held on the one shown control whose path ends in `path`.
    void LongPress(std::string_view path)
    {
        // Matches by the end of the path, and the last match wins if several fit, so pass enough
        // of the path to name one control.
        platform::ui::Selectable* control = nullptr;
        for (auto const& info : world.inspector.VisibleControls()) {
            if (info.path.ends_with(path))
                control = info.control;
        }
        ASSERT_NE(control, nullptr) << path;
        auto const centre = world.inspector.ScreenCenter(*control->Object().GetComponent<platform::ui::RectTransform>());
        ASSERT_TRUE(centre.has_value());
        // The only step of the swipe ends where it began, so the finger rests on the control
        // instead of dragging it.
        world.inspector.Swipe(*centre, { { *centre, 20 } });
    }
    // An unbound text reads as "(none)", so a missing control fails as a readable mismatch instead
    // of a null dereference.
    static std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(none)"; }
    // Asks for the whole hierarchy, so a part under a hidden parent counts as hidden even if its
    // own flag is on.
    static bool Shown(platform::engine::Ref<platform::engine::SceneObject> const& part) { return part && part->ActiveInHierarchy(); }
    // Lists the slots in order, with 0 for an empty slot or a missing icon, so gaps stay visible
    // in the comparison.
    std::vector<std::int32_t> UnitsShown(QuestInfoDialog const& dialog) const
    {
        std::vector<std::int32_t> ids;
        for (auto const& icon : dialog.deckCardUnitIcons)
            ids.push_back(icon && icon->OwnedInfo ? icon->OwnedInfo->UnitId() : 0);
        return ids;
    }
    // Keeps the remaining seconds consistent with the points, at 180 seconds for each point below
    // 20: stamina 4 gives 16 * 180 = 2880, and 20 gives 0.
    void SetStamina(std::int32_t stamina)
    {
        world.profile->st = stamina;
        world.profile->st_sec = (20 - stamina) * 180;
        world.profile->Setup();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    OtherWorld world;
    std::vector<std::string> loads;
    std::vector<std::int32_t> skipped;
    // Set by the constructor from the panel built under the menu's content root; the fixture does
    // not delete it.
    QuestSelectInfoPanel* panel { nullptr };
};

TEST_F(QuestInfoTest, APageShowsTheAutoBattleToggleOnlyOnceClearedAndGreyedForABoss)
{
    // An uncleared chapter hides the whole toggle, so its image and label keep their normal state
    // underneath. For a cleared boss the toggle stays visible but refuses input, loses its image
    // and gets the longer label.
    struct Case {
        char const* name;
        std::int32_t chapter;
        Data::ChapterResult result;
        bool shown, interactable, image;
        char const* label;
    } const cases[] = {
        { "not cleared", 101, Data::ChapterResult::NotChallenged, false, true, true, "AUTO" },
        { "cleared boss", 102, Data::ChapterResult::Clear, true, false, false, "AUTO不可" },
        { "cleared", 101, Data::ChapterResult::Clear, true, true, true, "AUTO" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = panel->questInfoPanelPrefab(*world.controller->goMenuContentRoot);
        ASSERT_NE(page, nullptr);
        page->Setup(Info(c.chapter, c.result), {});
        // Reads the toggle's own flag, the one that Setup changes, whatever the state of its
        // parents.
        EXPECT_EQ(page->isAutoBattle->Object().ActiveSelf(), c.shown);
        EXPECT_EQ(page->isAutoBattle->Interactable(), c.interactable);
        EXPECT_EQ(page->imgAutoBattle->Object().ActiveSelf(), c.image);
        EXPECT_EQ(TextOf(page->textAutoBattle), c.label);
        // Chapter 101 counts for ranking and has rank A; the boss chapter does not count.
        EXPECT_EQ(page->scoreRankImage->Object().ActiveSelf(), c.chapter == 101);
        // Removes this case's page, so the next one does not pile up under the same root.
        world.engine.Destroy(page->Object());
    }
}

TEST_F(QuestInfoTest, TheToggleShowsTheStoredChoiceSilentlyAndKeepsOneEntryPerChapter)
{
    // Stored before Setup, because Setup is where the page reads the player's choice.
    world.User().AddQuestChatperAutoBattleSettingList(101);
    auto* page = panel->questInfoPanelPrefab(*world.controller->goMenuContentRoot);
    ASSERT_NE(page, nullptr);
    // Drops earlier sounds, so a tap sound found afterwards can only come from Setup.
    world.ClearSounds();
    page->Setup(Info(101, Data::ChapterResult::Clear), {});
    EXPECT_TRUE(page->IsAutoBattle());
    EXPECT_FALSE(world.SoundPlayed("Audio_Se_Tap")) << "showing the stored choice fires nothing";
    world.Frames(2);

    // Starts from on, so the first tap turns it off. The row ends on again, which the refused
    // change below relies on.
    for (bool expected : { false, true, false, true }) {
        world.Tap("ToggleAutoBattle");
        EXPECT_EQ(page->IsAutoBattle(), expected);
        EXPECT_EQ(world.User().IsQuestChapterAutoBattleSetting(101), expected);
    }
    // During a menu change the toggle keeps its state and the list stays.
    page->isChangeAccepted = [] { return false; };
    // The tap has already flipped the toggle when the handler is asked. The handler has to flip it
    // back without notifying, or it would call itself.
    world.Tap("ToggleAutoBattle");
    EXPECT_TRUE(page->IsAutoBattle());
    EXPECT_TRUE(world.User().IsQuestChapterAutoBattleSetting(101));

    // One add before Setup and two from the taps, against two removals by the taps, leave one
    // entry. If anything had been added twice, the chapter would still be found after this
    // removal.
    world.User().RemoveQuestChatperAutoBattleSettingList(101);
    EXPECT_FALSE(world.User().IsQuestChapterAutoBattleSetting(101)) << "one entry, gone with one removal";
}

TEST_F(QuestInfoTest, TheDialogShowsWavesCostBestScoreAndTheSkipOnlyForAClearedSkippableChapter)
{
    // The skip entry needs both flags: "zero" is skippable but not cleared, "one" is cleared but
    // not skippable, and both hide it. For the score, -1 and 0 give the dash, 1 is the first
    // number shown, and 98765 checks the thousands separator.
    struct Case {
        char const* name;
        std::int32_t wave, cost, best;
        bool skippable, cleared;
        char const* bestText;
        bool skipShown;
    } const cases[] = {
        { "no score yet", 4, 9, -1, true, true, "-", true },
        { "zero", 0, 0, 0, true, false, "-", false },
        { "one", 1, 6, 1, false, true, "1", false },
        { "thousands", 2, 6, 98765, true, true, "98,765", true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = std::make_shared<QuestInfoDialogData>();
        data->Name = "はじまりの森";
        data->Wave = c.wave;
        data->Cost = c.cost;
        data->BestScore = c.best;
        data->AvailableQuestSkip = c.skippable;
        data->IsClear = c.cleared;
        // The same in every case, so only the score value decides which text appears.
        data->IsClearRanking = true;
        auto* dialog = OpenData(data);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TextOf(dialog->textName), "はじまりの森");
        EXPECT_EQ(TextOf(dialog->textWave), "Wave数: " + std::to_string(c.wave));
        EXPECT_EQ(TextOf(dialog->textCost), "消費スタミナ: " + std::to_string(c.cost));
        EXPECT_EQ(TextOf(dialog->bestScoreText), c.bestText);
        EXPECT_EQ(Shown(dialog->goQuestSkipRoot), c.skipShown);
        // Checked in every case because the price text is filled even when the skip part around it
        // is hidden.
        EXPECT_EQ(TextOf(dialog->skipDiamondText), "x5");
        // The data's Url was never set, so there is nothing for the button to open.
        EXPECT_FALSE(dialog->btnInfo->Object().ActiveSelf()) << "no news page";
        Close();
    }
}

TEST_F(QuestInfoTest, BoxesByIdEnemiesBySortAndTheWarningFromTheSixthBox)
{
    auto* dialog = OpenDialog(Info(101, Data::ChapterResult::Clear));
    ASSERT_NE(dialog, nullptr);
    // Sections 1 and 2 have one wave each, and both waves carry wid 1; counting distinct wave ids
    // would give 1 instead of 2.
    EXPECT_EQ(TextOf(dialog->textWave), "Wave数: 2");
    // The icons are compared by their order under the root, which is the order the player sees.
    auto const boxes = dialog->goTreasureBoxIconRoot->GetComponentsInChildren<CardTreasureBoxIcon>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->Data->TreasureBoxId(), 1);
    EXPECT_EQ(boxes[1]->Data->TreasureBoxId(), 2);
    auto const enemies = dialog->goEnemyIconRoot->GetComponentsInChildren<CardEnemyIcon>();
    ASSERT_EQ(enemies.size(), 2u) << "each enemy once";
    EXPECT_EQ(enemies[0]->EnemyData->enemy_id, 502);
    EXPECT_EQ(enemies[1]->EnemyData->enemy_id, 501);
    EXPECT_FALSE(Shown(dialog->goMaxTresureBoxRoot));
    Close();

    // Five and six lie on either side of the limit, so a comparison that is off by one fails in
    // one of the two rounds.
    for (int held : { 5, 6 }) {
        SCOPED_TRACE(held);
        // Emptied each round, so the player holds exactly the number under test and not the sum of
        // both rounds.
        world.User().TreasureBoxInfoList.clear();
        for (int i = 0; i < held; ++i)
            world.User().TreasureBoxInfoList.push_back(std::make_shared<Data::TreasureBoxInfo>());
        auto* again = OpenDialog(Info(101, Data::ChapterResult::Clear));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Shown(again->goMaxTresureBoxRoot), held == 6);
        Close();
    }
}

TEST_F(QuestInfoTest, ABoxWithAPageOpensItAndOneWithoutDoesNothing)
{
    ASSERT_NE(OpenDialog(Info(101, Data::ChapterResult::Clear)), nullptr);
    // The number in the icon's name is the box id, not its position. Box 1 has no url.
    world.Tap("CardTreasureBoxIcon_1/IconButton");
    // Gives a wrongly opened dialog a few frames to appear; checking at once could pass too early.
    world.Frames(3);
    EXPECT_EQ(world.Find<WebViewDialog>(), nullptr);
    world.Tap("CardTreasureBoxIcon_2/IconButton");
    auto* page = world.OpenedDialog<WebViewDialog>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->dialogData->Url, "https://example.test/box2");
}

TEST_F(QuestInfoTest, ADeckChoiceIsStoredAtOnceAndKeptAfterACancel)
{
    auto* dialog = OpenDialog(Info(101, Data::ChapterResult::Clear));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->deckSelectButtons[0].textDeckName), "1");
    EXPECT_EQ(TextOf(dialog->deckSelectButtons[2].textDeckName), "3");
    EXPECT_FALSE(dialog->deckSelectButtons[0].button->Interactable());
    // Deck 1 has no members but still shows its four slots.
    EXPECT_EQ(UnitsShown(*dialog), (std::vector<std::int32_t> { 0, 0, 0, 0 }));

    world.Tap("ButtonDeck2");
    world.Frames(1);
    EXPECT_EQ(world.User().CurrentDeckIndex(), 1);
    // The deck holds own ids 11 and 13 in its first and third slots, which are units 1 and 3; the
    // second and fourth stay empty.
    EXPECT_EQ(UnitsShown(*dialog), (std::vector<std::int32_t> { 1, 0, 3, 0 }));
    EXPECT_TRUE(dialog->deckSelectButtons[0].button->Interactable());
    EXPECT_FALSE(dialog->deckSelectButtons[1].button->Interactable());
    world.Tap("ButtonDeck3");
    EXPECT_EQ(world.User().CurrentDeckIndex(), 2);

    // An empty slot's long press does nothing.
    world.Frames(1);
    // Deck 3 is chosen at this point and has no members, so the first slot is empty.
    LongPress("CardUnitIcon_0/IconButton");
    world.Frames(3);
    EXPECT_FALSE(dialog->IsClosing());
    // The parent is part of the path because the skip dialog has a ButtonCancel of its own.
    world.Tap("QuestInfoContents/ButtonCancel");
    ASSERT_TRUE(world.Gone<QuestInfoDialog>());
    EXPECT_EQ(world.User().CurrentDeckIndex(), 2);
    EXPECT_EQ(panel->SelectChapterInfo, nullptr) << "a cancel drops the selection";
    // Cleared as well as the selection; a flag left set would bring the dialog back when home
    // resumes.
    EXPECT_FALSE(panel->IsQuestInfoDialog);
}

// A chapter record without its master opens nothing; a stored deck beyond the buttons shows the last one.
TEST_F(QuestInfoTest, BadRecordsOpenNothingOrAreTakenAsTheNearest)
{
    // Calls the panel directly, since OpenDialog would go on to look for a dialog that must not
    // appear.
    panel->OnOpenQuestInfo(Info(999, Data::ChapterResult::Clear));
    panel->OnOpenQuestInfo(nullptr);
    world.Frames(10);
    EXPECT_EQ(world.Find<QuestInfoDialog>(), nullptr);

    world.User().DeckInfos.push_back(std::make_shared<Data::DeckInfo>(Json::ReadText<Data::DeckInfo>(R"({"no":4,"m2":13})")));
    // Index 3 is a real deck in the player's list but has no button. Opening the dialog moves the
    // choice to index 2, the last button, and stores it, so the stored value changes without a
    // tap.
    world.User().UpdateCurrentDeckIndex(3);
    auto* dialog = OpenDialog(Info(101, Data::ChapterResult::Clear));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->deckSelectButtons[2].button->Interactable());
    EXPECT_EQ(world.User().CurrentDeckIndex(), 2);
}

// A unit's or an enemy's detail covers home; coming back reopens the same dialog.
TEST_F(QuestInfoTest, ALongPressOnAUnitOrAnEnemyShowsItsDetailAndHomeReopensTheDialog)
{
    struct Case {
        char const* name;
        // A unit icon is named by its slot, an enemy icon by its enemy id.
        char const* icon;
        char const* opened;
    } const cases[] = {
        { "unit", "CardUnitIcon_0/IconButton", "UnitInfoMenu:1:own" },
        { "enemy", "CardEnemyIcon_502/IconButton", "EnemyInfoMenu:502:0" },
    };
    // Picks deck 2, whose first slot holds unit 1; the default deck has nothing to press.
    world.User().UpdateCurrentDeckIndex(1);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        world.opened.clear();
        // Kept in a variable, so the check after the return can compare the very same record and
        // not just an equal one.
        auto const info = Info(101, Data::ChapterResult::Clear);
        ASSERT_NE(OpenDialog(info), nullptr);
        LongPress(c.icon);
        ASSERT_TRUE(world.Gone<QuestInfoDialog>());
        EXPECT_EQ(world.opened, (std::vector<std::string> { c.opened }));
        // The flag outlives the dialog: it is what tells the panel to open the dialog again on its
        // return.
        EXPECT_TRUE(panel->IsQuestInfoDialog);
        // Pause and Resume stand for home being covered by the detail menu and then shown again.
        panel->Pause();
        panel->Resume();
        auto* again = world.OpenedDialog<QuestInfoDialog>();
        ASSERT_NE(again, nullptr) << "the dialog again";
        EXPECT_EQ(again->dialogData->Name, "はじまりの森");
        EXPECT_EQ(panel->SelectChapterInfo, info);
        Close();
    }
}

TEST_F(QuestInfoTest, TheSkipEntryOpensTheSkipDialogAndItsCancelBringsTheInformationBack)
{
    ASSERT_NE(OpenDialog(Info(101, Data::ChapterResult::Clear)), nullptr);
    world.Tap("ButtonSkip");
    ASSERT_TRUE(world.Gone<QuestInfoDialog>());
    // Still set while the skip dialog is open, so leaving that dialog without skipping can lead
    // back here.
    EXPECT_TRUE(panel->IsQuestInfoDialog);
    ASSERT_NE(world.OpenedDialog<QuestSkipDialog>(), nullptr);
    world.Tap("QuestSkipContents/ButtonCancel");
    ASSERT_TRUE(world.Gone<QuestSkipDialog>());
    ASSERT_NE(world.OpenedDialog<QuestInfoDialog>(), nullptr) << "the information dialog again";
    // The callback given to the panel's Setup must not run for a cancelled skip.
    EXPECT_TRUE(skipped.empty());
}

// Short of stamina, OK opens the refill: a cancel drops the selection, a use brings the dialog back.
TEST_F(QuestInfoTest, ConfirmedShortOfStaminaOffersTheRefill)
{
    // Three of item 2 are owned. The scripted answer below leaves two, as after using one.
    world.OwnItem(2, 3);
    world.AddLinked(world.Tables().ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","type":1,"recovery_value":10})");
    for (bool used : { false, true }) {
        SCOPED_TRACE(used ? "after a use" : "closed");
        // Below the chapter's cost of 6. Set again each round so that both start from the same
        // shortage.
        SetStamina(4);
        ASSERT_NE(OpenDialog(Info(101, Data::ChapterResult::Clear)), nullptr);
        world.Tap("QuestInfoContents/ButtonOK");
        ASSERT_TRUE(world.Gone<QuestInfoDialog>());
        ASSERT_NE(world.OpenedDialog<RecoveryStaminaDialog>(), nullptr);
        if (used) {
            // Matches a use of the item: 4 plus its recovery value of 10 is 14, and the 6 points
            // still missing take 6 * 180 = 1080 seconds. It is scripted before the tap that sends
            // the request.
            world.ScriptAppInfoFirst(OtherWorld::Answer(R"("free_pt":350,"paid_pt":0,"st":14,"st_sec":1080,"ils":[{"iid":2,"cnt":2}])"));
            world.Tap("StaminaRecoveryItemInfoPanel_0/ButtonItemUse");
            world.RunRequests();
        } else {
            world.Tap("RecoveryStaminaContents/ButtonClose");
        }
        ASSERT_TRUE(world.Gone<RecoveryStaminaDialog>());
        if (used) {
            ASSERT_NE(world.OpenedDialog<QuestInfoDialog>(), nullptr) << "the information dialog again";
            EXPECT_NE(panel->SelectChapterInfo, nullptr);
            Close();
        } else {
            // Lets a few frames pass, so a dialog that was reopened by mistake would be found.
            world.Frames(5);
            EXPECT_EQ(world.Find<QuestInfoDialog>(), nullptr);
            EXPECT_EQ(panel->SelectChapterInfo, nullptr);
        }
        // Neither way out may start the quest by itself; after a refill the player has to confirm
        // again.
        EXPECT_EQ(world.Posted("QuestStart"), 0u);
    }
}

// Stamina first, then the period, then the server; a started quest enters the battle.
TEST_F(QuestInfoTest, TheQuestStartChecksStaminaThenThePeriodThenTheServer)
{
    // An empty answer marks a case that must stop before the server, so posted is 0. Stamina 5 is
    // one short of the cost of 6, and chapter 201 has enough stamina, so only its period can stop
    // it. An answer without qtid counts as a failure even though the request itself succeeded.
    struct Case {
        char const* name;
        std::int32_t chapter, stamina;
        std::string answer;
        bool autoBattle;
        std::size_t posted;
        char const* message;
        std::vector<std::string> battle;
    } const cases[] = {
        { "stamina short", 101, 5, "", false, 0, nullptr, {} },
        { "period over", 201, 20, "", false, 0, "開催期間外のクエストは受注できません", {} },
        { "refused", 101, 20, R"({"result_code":47})", false, 1, nullptr, {} },
        { "no transaction id", 101, 20, OtherWorld::Answer(R"("qid":101)"), false, 1, nullptr, {} },
        { "started", 101, 20, OtherWorld::Answer(R"("qid":101,"qtid":"T-101-1")"), false, 1, nullptr, { "101:T-101-1" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // These records belong to the fixture and would otherwise carry over from one case to the
        // next.
        loads.clear();
        world.transport.ClearPosted();
        world.net.dialogs.texts.clear();
        SetStamina(c.stamina);
        // Scripted before OK is tapped, and only where a request is expected.
        if (!c.answer.empty())
            world.ScriptAppInfoFirst(c.answer);
        panel->IsAutoBattle = c.autoBattle;
        ASSERT_NE(OpenDialog(Info(c.chapter, Data::ChapterResult::Clear)), nullptr);
        world.Tap("QuestInfoContents/ButtonOK");
        ASSERT_TRUE(world.Gone<QuestInfoDialog>());
        if (!c.answer.empty())
            world.RunRequests();
        EXPECT_EQ(world.Posted("QuestStart"), c.posted);
        if (c.message) {
            auto* message = world.OpenedDialog<MessageDialog>();
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(message->textMessage->GetText(), c.message);
        }
        // The failure shows one error text, and that text must not announce a return to the title.
        if (std::string_view(c.name) == "no transaction id") {
            ASSERT_EQ(world.net.dialogs.texts.size(), 1u) << "the error dialog";
            EXPECT_EQ(world.net.dialogs.texts.back().find("タイトルへ戻ります"), std::string::npos) << "the player stays on home";
        }
        // The load may take several frames after the answer, so this waits for it. The exact
        // comparison below also covers the cases that must load nothing.
        if (!c.battle.empty()) {
            ASSERT_TRUE(world.RunUntil([&] { return !loads.empty(); })) << "the battle was handed the quest";
        }
        // Extra frames give an unwanted or second load time to show up before the comparison.
        world.Frames(5);
        EXPECT_EQ(loads, c.battle);
        // Closes whatever the case left open, such as the refill or the message dialog, so it
        // cannot cover the next case's dialog.
        world.controller->OnForceCloseDialogs();
        world.Frames(5);
    }
}

// The page's auto choice, taken when the page was tapped, goes to the battle.
TEST_F(QuestInfoTest, AStartedQuestHandsTheBattleThePagesAutoChoice)
{
    // Makes the page's toggle start on when Setup reads the stored choice.
    world.User().AddQuestChatperAutoBattleSettingList(101);
    auto* page = panel->questInfoPanelPrefab(*world.controller->goMenuContentRoot);
    ASSERT_NE(page, nullptr);
    // Hands the tapped page to the panel, so this test goes through the real selection path
    // instead of OpenDialog's shortcut.
    page->Setup(Info(101, Data::ChapterResult::Clear), [this](QuestInfoPanel* tapped) { panel->QuestInfoPanelSelected(tapped); });
    world.Frames(2);
    world.Tap("ButtonQuestInfo");
    ASSERT_NE(world.OpenedDialog<QuestInfoDialog>(), nullptr);
    // The panel takes the choice over at the tap, before OK, so the battle start does not need the
    // page any more.
    EXPECT_TRUE(panel->IsAutoBattle);
    world.ScriptAppInfoFirst(OtherWorld::Answer(R"("qid":101,"qtid":"T-101-2")"));
    world.Tap("QuestInfoContents/ButtonOK");
    world.RunRequests();
    ASSERT_TRUE(world.RunUntil([&] { return !loads.empty(); })) << "the battle was handed the quest";
    // The ":auto" ending proves that the choice made on the page got as far as the battle.
    EXPECT_EQ(loads, (std::vector<std::string> { "101:T-101-2:auto" }));
    // Starting the quest uses up the selection, just as a cancel drops it.
    EXPECT_EQ(panel->SelectChapterInfo, nullptr);
}

}
}
