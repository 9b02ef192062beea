// The present family against a small player: the received rewards' rows
// and their drawing, the reward icon's forms, and the present box through
// the touch routing with a scripted server.

#include "data/master/CostumeData.h"
#include "data/master/RewardData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/MailListInfo.h"
#include "data/player/PresentGetReceiveInfo.h"
#include "data/player/ReceiveInfo.h"
#include "foundation/RecordJson.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "screens/parts/RecyclingListView.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/presents/MailBoxDialog.h"
#include "screens/presents/MailBoxDialogScrollController.h"
#include "screens/presents/MailInfoPanel.h"
#include "screens/presents/PresentScreens.h"
#include "screens/presents/ReceiveReslultInfoPanel.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "screens/presents/ReceiveResultDialogScrollController.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

// A missing text object reads "(no text)", so that it can't pass for a text that is there but
// blank.
std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(no text)"; }
// Looks at the object's own flag, not at its parents. An unset reference also gives false, so
// expecting false does not prove that the object exists.
bool Shown(platform::engine::Ref<platform::engine::SceneObject> const& object) { return object && object->ActiveSelf(); }
// A missing image and an image without a sprite both read "(none)"; tests that need to tell them
// apart have to check the image themselves.
std::string SpriteOf(platform::engine::Ref<platform::ui::Image> const& image)
{
    return image && image->GetSprite() ? image->GetSprite()->name : "(none)";
}

// Builds a record the way the tests need it: parsed from JSON and then set up with AllSetup. The
// fixture adds its masters before it reads the player's records, and tests call this with the
// masters in place.
template<typename T>
std::shared_ptr<T> Read(std::string const& json)
{
    auto record = std::make_shared<T>(Json::ReadText<T>(json));
    record->AllSetup();
    return record;
}

// Masters of every reward kind; the player holds unit 1001 twice (tuid
// 1501), unit 1002 at its highest rank (tuid 1502) and 7 of item 2.
class PresentsTest : public ::testing::Test {
protected:
    // Sets up the baseline that the expected numbers are worked out from: 2 of unit 1001, 1 of
    // unit 1002, 7 of item 2 and 350 gems. Changing one of them shifts the counts in most tests
    // below.
    PresentsTest()
    {
        PresentScreens::Register(world.engine);
        auto& t = world.Tables();
        for (auto rank : { 1, 2, 3 })
            world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
        world.AddLinked(t.UnitDatas, R"({"unit_id":1001,"name":"剣士","detail":"前衛","icon_id":"Unit_Icon_1001","rarity":3})");
        world.AddLinked(t.UnitDatas, R"({"unit_id":1002,"name":"弓使い","icon_id":"Unit_Icon_1002","rarity":1})");
        world.AddLinked(t.UnitDatas, R"({"unit_id":1003,"name":"盾騎士","icon_id":"Unit_Icon_1003","rarity":2})");
        world.AddLinked(t.SkillDatas, R"({"skill_id":2001,"name":"炎の剣","asset_icon_id":"Skill_Icon_2001","rarity":2})");
        world.AddLinked(t.EquipDatas, R"({"equip_id":3001,"name":"鉄の盾","asset_id":"Equip_Icon_3001","rarity":4})");
        world.AddLinked(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント","asset_id":"Item_Icon_RecyclePoint"})");
        world.AddLinked(t.ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","detail":"回復","type":1,"asset_id":"Item_Icon_RecyclePoint"})");
        world.AddLinked(t.ItemDatas, R"({"item_id":501,"name":"制服","type":2,"cosid":1,"asset_id":"Item_Icon_RecyclePoint"})");
        world.AddLinked(t.FavoriteIconDatas, R"({"icon_id":4,"name":"盾騎士","asset_id":"FavoriteIcon_01"})");
        world.AddLinked(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銅の宝箱","asset_id":"TreasureBox_Icon_Bronze"})");
        world.AddLinked(t.TreasureBoxDatas, R"({"treasure_box_id":2,"name":"銀の宝箱","asset_id":"TreasureBox_Icon_Silver"})");
        // Three ranks for each unit make rank 3 the highest, which is what puts the held unit 1002
        // at its limit. Skill 2001 and equipment 3001 get the same three ranks below.
        for (auto unit : { 1001, 1002, 1003 }) {
            for (auto rank : { 1, 2, 3 }) {
                auto const row = "{\"unit_id\":" + std::to_string(unit) + ",\"skill_id\":2001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}";
                world.AddLinked(t.UnitRankDatas, row);
            }
        }
        for (auto rank : { 1, 2, 3 }) {
            world.AddLinked(t.SkillRankDatas, "{\"skill_id\":2001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}");
            world.AddLinked(t.EquipRankDatas, "{\"equip_id\":3001,\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}");
        }
        world.User().UnitInfoList = { Read<Data::UnitInfo>(R"({"tuid":1501,"uid":1001,"rk":1,"cnt":2})"),
            Read<Data::UnitInfo>(R"({"tuid":1502,"uid":1002,"rk":3,"cnt":1})") };
        world.User().ItemInfoList = { Read<Data::ItemInfo>(R"({"iid":2,"cnt":7})") };
        // The starting gems: a receipt of 30 must lead to 380, and the scripted receipts of the
        // box tests, with 50 gems, give the total as 400.
        world.profile->free_pt = 350;
    }

    // Looks a dialog up and opens nothing, unlike the static Open of the dialogs themselves. It
    // gives null while there is none, which the waiting conditions below use to see a dialog come
    // and go.
    template<typename T>
    T* Open() const
    {
        return world.engine.FindFirstObjectOfType<T>();
    }
    // Goes through the touch routing, so a button covered by something else fails with the name of
    // what blocks it. The ASSERT leaves this helper alone: after a failed tap the calling test
    // still runs on.
    void Tap(std::string_view name)
    {
        auto const outcome = world.inspector.Tap(name);
        ASSERT_EQ(outcome.result, UiInspector::TapResult::Tapped) << name << " blocked by " << outcome.blockedBy;
    }

    // Built anew for each test, as the framework makes a fresh fixture every time, so receipts
    // applied in one test don't reach the next.
    Testing::ScreensWorld world;
};

// --- The rows of a receipt -------------------------------------------------

struct RowCase {
    char const* name;
    std::string receipt;
    // Per row: "kind count new", in order.
    std::vector<std::string> rows;
};

// Puts a row into the short form the cases are written in. The kind is the first record that is
// set, otherwise gems or material; the count comes from the gems, then the material, then Count. A
// unit whose Count is 0 therefore reads "unit 0", and one gained for the first time "unit 1 new".
std::string Describe(ReceiveResultCellData const& row)
{
    std::string kind = row.UnitInfo ? "unit" : row.EquipInfo ? "equip" : row.SkillInfo ? "skill" : row.ItemInfo ? "item" : row.FavoriteIconInfo ? "icon"
        : row.GemCount                                                                                        ? "gems"
                                                                                                              : "material";
    auto const count = row.GemCount ? row.GemCount : row.EnhanceMaterialCount ? row.EnhanceMaterialCount : row.Count;
    return kind + " " + std::to_string(count) + (row.IsNew ? " new" : "");
}

TEST_F(PresentsTest, RowsAreCountedAgainstTheRecordsBeforeTheReceipt)
{
    // A receipt gives the new total for cards and items, and the row shows the gain. Item 2 is
    // held 7 times, so a total of 10 gives 3; a second entry with 12 is measured against that 10
    // and gives 2. Unit 1001 goes from 2 to 4, a gain of 2. A total equal to or below the holding
    // gives 0, not a negative count. Gems and material come as amounts and are shown as they are.
    std::vector<RowCase> const cases {
        { "a new unit", R"({"unit":[{"tuid":1600,"uid":1003,"rk":1,"cnt":1}]})", { "unit 1 new" } },
        { "two copies more of a held unit", R"({"unit":[{"tuid":1501,"uid":1001,"rk":1,"cnt":4}]})", { "unit 2" } },
        { "a unit at its highest rank again", R"({"unit":[{"tuid":1502,"uid":1002,"rk":3,"cnt":1}]})", { "unit 0" } },
        { "a total below the holding shows as converted", R"({"unit":[{"tuid":1501,"uid":1001,"rk":1,"cnt":1}]})", { "unit 0" } },
        { "an item not held: the full count, never new", R"({"item":[{"iid":501,"cnt":1}]})", { "item 1" } },
        { "an icon", R"({"icon":[{"tiid":9,"iid":4}]})", { "icon 1 new" } },
        { "gems and material first", R"({"item":[{"iid":2,"cnt":10}],"free_pt":30,"emt":5})", { "gems 30", "material 5", "item 3" } },
        { "the same item twice", R"({"item":[{"iid":2,"cnt":10},{"iid":2,"cnt":12}]})", { "item 3", "item 2" } },
        { "the same card twice", R"({"unit":[{"tuid":1600,"uid":1003,"rk":1,"cnt":1},{"tuid":1600,"uid":1003,"rk":1,"cnt":2}]})",
            { "unit 1 new", "unit 1" } },
        { "no lists at all", R"({})", {} },
    };
    // The rows are computed without applying the receipt, so the cases don't influence each other:
    // after the one that takes unit 1501 to 4, the later total of 1 is still compared with the 2
    // held.
    for (auto const& c : cases) {
        auto const rows = ReceiveResultDialog::RowsOf(Json::ReadText<Data::ReceiveInfo>(c.receipt));
        std::vector<std::string> described;
        for (auto const& row : rows)
            described.push_back(Describe(row));
        EXPECT_EQ(described, c.rows) << c.name;
    }
    // The row with 0 looks like an ordinary conversion, so the log line is what shows that the
    // total was below the holding.
    EXPECT_TRUE(world.engine.Log().Contains("unit 1501 received with a total of 1 below the 2 held"));
}

TEST_F(PresentsTest, ACellDrawsItsIconAndCaptionFromTheRow)
{
    auto* parent = world.controller->goMenuContentRoot.Get();
    auto* cell = ReceiveReslultInfoPanel::Create(world.engine, *parent);
    ASSERT_NE(cell, nullptr);
    struct Case {
        char const* name;
        ReceiveResultCellData row;
        char const* caption;
        char const* count;
        bool isNew;
        bool maxRank;
    };
    // The rows are built here, against the records as the fixture left them. Unit 1002 is held
    // once and received with a total of 1, a gain of 0, so its count gives way to the highest-rank
    // text. For the two rows without a record, the second argument picks gems when true and
    // material when false.
    std::vector<Case> const cases {
        { "new unit", ReceiveResultCellData(Read<Data::UnitInfo>(R"({"tuid":1600,"uid":1003,"rk":1,"cnt":1})")), "キャラクター「盾騎士」を獲得", "×1", true,
            false },
        { "converted unit", ReceiveResultCellData(Read<Data::UnitInfo>(R"({"tuid":1502,"uid":1002,"rk":3,"cnt":1})")), "キャラクター「弓使い」を獲得",
            "最大強化済み", false, true },
        { "costume", ReceiveResultCellData(Read<Data::ItemInfo>(R"({"iid":501,"cnt":1})")), "衣装「制服」を獲得", "×1", false, false },
        { "gems", ReceiveResultCellData(25000, true), "無償ダイヤを獲得", "×25,000", false, false },
        { "material", ReceiveResultCellData(200, false), "強化素材を獲得", "×200", false, false },
    };
    // One cell is drawn with the cases in turn, as a recycled cell would be. The new mark of the
    // first case has to be gone in the second, and the highest-rank mark of the second in the
    // third.
    for (auto const& c : cases) {
        cell->SetData(c.row);
        auto* icon = cell->icon.Get();
        ASSERT_NE(icon, nullptr) << c.name;
        EXPECT_EQ(TextOf(cell->textDescription), c.caption) << c.name;
        EXPECT_EQ(TextOf(icon->textCount), c.count) << c.name;
        EXPECT_EQ(Shown(icon->goNewText), c.isNew) << c.name;
        EXPECT_EQ(Shown(icon->goMaxRank), c.maxRank) << c.name;
        // Holds for each case, converted or not: the text is there whatever the row is.
        EXPECT_EQ(TextOf(icon->textRecyclePointName), "リサイクルポイントへ\n変換") << c.name;
    }
    // The costume row shows the costume's base and frame.
    cell->SetData(cases[2].row);
    EXPECT_TRUE(cell->icon->imageCostumeFrame->Object().ActiveSelf());
    // An ASSERT, because the next line reads the sprite's name through this pointer.
    ASSERT_TRUE(Data::DB::GetCostumeBase());
    EXPECT_EQ(SpriteOf(cell->icon->imageBase), Data::DB::GetCostumeBase()->name);
    // A redrawn cell never counts again, though the records have changed.
    cell->SetData(cases[0].row);
    // Adds the very unit that the row announced. Counting again would now find 1 held against a
    // total of 1, giving 0 and no new mark, so the unchanged "×1" shows that the row's stored
    // count is used.
    world.User().UnitInfoList.push_back(Read<Data::UnitInfo>(R"({"tuid":1600,"uid":1003,"rk":1,"cnt":1})"));
    cell->RefreshCellView();
    EXPECT_EQ(TextOf(cell->icon->textCount), "×1");
    EXPECT_TRUE(Shown(cell->icon->goNewText));
}

// --- The dialog ---------------------------------------------------------------

TEST(ReceiveResultFrame, HeightByRowCount)
{
    // One and two rows get a lower frame; from three rows on the height stays at 1070 and the rest
    // is scrolled. No rows at all also take the full height.
    for (auto const& [rows, height] : std::vector<std::pair<std::size_t, float>> { { 0, 1070.0f }, { 1, 628.0f }, { 2, 847.0f }, { 3, 1070.0f }, { 7, 1070.0f } })
        EXPECT_EQ(ReceiveResultDialog::FrameHeight(rows), height) << rows << " rows";
}

TEST_F(PresentsTest, TheReceiptIsAppliedOnceAtOpeningEvenWhenClosedAtOnce)
{
    auto receipt = std::make_shared<Data::ReceiveInfo>(
        Json::ReadText<Data::ReceiveInfo>(R"({"item":[{"iid":2,"cnt":10}],"unit":[{"tuid":1600,"uid":1003,"rk":1,"cnt":1}],"free_pt":30})"));
    ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(receipt));
    // Waits for the rows alone and not for IsOpened, so that the checks and the Close below happen
    // as early as the dialog has its data.
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() && !Open<ReceiveResultDialog>()->receiveDataList.empty(); }))
        << "the dialog opened";
    // Gems are added to the balance, 350 + 30 = 380, while the item's 10 is the server's total and
    // replaces the 7 held.
    EXPECT_EQ(world.profile->free_pt, 380);
    EXPECT_EQ(TextOf(world.bars.header->textGemCount), "380") << "the header before the dialog closes";
    EXPECT_EQ(world.User().GetItemCount(2), 10);
    EXPECT_TRUE(world.User().GetUnitInfo(Data::TransactionId(1600)));
    auto* dialog = Open<ReceiveResultDialog>();
    // The gems take a row of their own beside the item and the unit, which makes three and so the
    // full height.
    EXPECT_EQ(dialog->dialogFrame->SizeDelta().y, 1070.0f) << "three rows";
    dialog->Close();
    ASSERT_TRUE(world.RunUntil([&] { return !Open<ReceiveResultDialog>(); })) << "closed";
    // Applying the receipt a second time on closing would show here as 410.
    EXPECT_EQ(world.profile->free_pt, 380) << "closing changes nothing";
    EXPECT_EQ(world.User().GetItemCount(2), 10);

    // A one-row receipt, read through the touch routing: the frame, the rows, the close.
    ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(
        std::make_shared<Data::ReceiveInfo>(Json::ReadText<Data::ReceiveInfo>(R"({"icon":[{"tiid":9,"iid":4}]})"))));
    // This time the test waits until the dialog is fully open, because it goes on to tap the close
    // button like a player.
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() && Open<ReceiveResultDialog>()->IsOpened(); }));
    world.Frames(10);
    EXPECT_EQ(Open<ReceiveResultDialog>()->dialogFrame->SizeDelta().x, 950.0f);
    EXPECT_EQ(Open<ReceiveResultDialog>()->dialogFrame->SizeDelta().y, 628.0f);
    EXPECT_NE(world.engine.FindFirstObjectOfType<ReceiveReslultInfoPanel>(), nullptr);
    // The player starts without favourite icons, so the one entry comes from this receipt; the
    // same check after closing shows that it wasn't added twice.
    EXPECT_EQ(world.User().FavoriteIconInfoList.size(), 1u);
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return !Open<ReceiveResultDialog>(); }));
    EXPECT_EQ(world.User().FavoriteIconInfoList.size(), 1u);
}

// Missing masters and empty counts: rows without caption and a log line,
// the rest applied, the dialog closes as ever.
TEST_F(PresentsTest, ABrokenReceiptShowsWhatItCanAndStillCloses)
{
    // Unit 9999 and item 777 have no master in the fixture, and item 2 arrives with a total of 0
    // though 7 are held. The gems are sound, so the test can see that the rest of the receipt
    // still goes through.
    auto receipt = std::make_shared<Data::ReceiveInfo>(Json::ReadText<Data::ReceiveInfo>(
        R"({"unit":[{"tuid":1700,"uid":9999,"rk":1,"cnt":1}],"item":[{"iid":777,"cnt":2},{"iid":2,"cnt":0}],"free_pt":5})"));
    ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(receipt));
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() && Open<ReceiveResultDialog>()->IsOpened(); }));
    world.Frames(10);
    std::vector<std::string> described;
    for (auto const& row : Open<ReceiveResultDialog>()->receiveDataList)
        described.push_back(Describe(row));
    // Gems come first although the receipt names them last, then units, then items. Item 777 isn't
    // held, so its total of 2 is the gain; item 2 falls from 7 to 0 and shows 0.
    EXPECT_EQ(described, (std::vector<std::string> { "gems 5", "unit 1 new", "item 2", "item 0" }));
    EXPECT_EQ(world.profile->free_pt, 355);
    // The row is held at 0, but the stored count does follow the server down from 7.
    EXPECT_EQ(world.User().GetItemCount(2), 0) << "the server's total is taken";
    EXPECT_TRUE(world.engine.Log().Contains("shown without caption"));
    EXPECT_TRUE(world.engine.Log().Contains("item 2 received with a total of 0 below the 7 held"));
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return !Open<ReceiveResultDialog>(); }));
}

// More rows than the frame holds: a finger drags the list up to the rest.
TEST_F(PresentsTest, TheRowsScrollUnderAFinger)
{
    // Six rows: gems, material, one unit, two items and one icon. The frame grows no further after
    // three, so there is something to scroll.
    auto receipt = std::make_shared<Data::ReceiveInfo>(Json::ReadText<Data::ReceiveInfo>(
        R"({"item":[{"iid":2,"cnt":10},{"iid":501,"cnt":1}],"icon":[{"tiid":9,"iid":4}],"unit":[{"tuid":1600,"uid":1003,"rk":1,"cnt":1}],"free_pt":5,"emt":3})"));
    ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(receipt));
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() && Open<ReceiveResultDialog>()->IsOpened(); }));
    world.Frames(10);
    auto* list = Open<ReceiveResultDialog>()->scrollController->scroller.Get();
    // Checked first, since a list with nothing to scroll would make the swipe below meaningless.
    ASSERT_GT(list->ScrollSize(), 0.0f);
    auto const center = world.inspector.ScreenCenter(*list->Object().GetComponent<platform::ui::RectTransform>());
    ASSERT_TRUE(center);
    // The finger ends 300 higher in y than it began, which moves the content up and brings in the
    // later rows.
    world.inspector.Swipe(*center, { center->x, center->y + 300.0f }, 10);
    world.Frames(30);
    EXPECT_GT(list->ScrollPosition(), 0.0f);
    // Each entry pairs a row index with its cell. With six rows the last index is 5; a 3 would
    // mean that the view still ends at the fourth row.
    EXPECT_NE(list->ActiveCellViews().back().first, 3) << "rows further down came into sight";
}

TEST_F(PresentsTest, GemsBeyondTheIntRangeAreClamped)
{
    Data::PresentGetReceiveInfo receive;
    // Unsigned and above 2147483647, the largest value of a 32-bit int, so the dialog's data has
    // to limit it while converting.
    receive.free_pt = 3'000'000'000u;
    ReceiveResultDialogData data(receive);
    EXPECT_EQ(data.ReceiveInfo->FreePoint(), 2147483647);
    ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(std::move(data)));
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() && Open<ReceiveResultDialog>()->IsOpened(); }));
    // A second limit, on the sum this time: 350 held plus 2147483647 would overflow the int, so
    // the balance stops at the same value.
    EXPECT_EQ(world.profile->free_pt, 2147483647) << "the total stops at the int range";
}

// --- The reward icon ------------------------------------------------------------

TEST_F(PresentsTest, ARewardRowByItsType)
{
    auto* parent = world.controller->goMenuContentRoot.Get();
    struct Case {
        int type;
        int target;
        char const* label;
        char const* name;
        bool card;
    };
    // Types 1 to 5 are drawn as a card placed under the icon's root; 6 to 8 set their picture on
    // the image directly. Type 9 stands for a value the code doesn't know. The favourite icon
    // shares its name with unit 1003, so there the label is what tells them apart.
    std::vector<Case> const cases {
        { 1, 1001, "キャラクター", "剣士", true },
        { 2, 2001, "スキル", "炎の剣", true },
        { 3, 3001, "加護", "鉄の盾", true },
        { 4, 2, "アイテム", "スタミナ回復薬S", true },
        { 5, 4, "マイアイコン", "盾騎士", true },
        { 6, 0, "", "無償ダイヤ", false },
        { 7, 1, "宝箱", "銅の宝箱", false },
        { 8, 0, "", "強化素材", false },
        { 9, 0, "", "", false },
    };
    for (auto const& c : cases) {
        // The id is 100 plus the type, which gives each case a reward row of its own in the shared
        // table.
        auto reward = world.AddLinked(world.Tables().RewardDatas,
            "{\"reward_id\":" + std::to_string(100 + c.type) + ",\"reward_type\":" + std::to_string(c.type) + ",\"reward_target_id\":" + std::to_string(c.target) + "}");
        auto* icon = ReceiveResultIcon::CreateIcon(parent, reward, 3, true, false);
        ASSERT_NE(icon, nullptr) << c.type;
        EXPECT_EQ(icon->Label, c.label) << c.type;
        EXPECT_EQ(icon->Name, c.name) << c.type;
        EXPECT_FALSE(Shown(icon->goNewText)) << c.type;
        // An unknown type has neither count nor picture, so the checks that follow don't apply to
        // it.
        if (c.type == 9) {
            EXPECT_EQ(TextOf(icon->textCount), "") << "an unknown type shows nothing";
            continue;
        }
        EXPECT_EQ(TextOf(icon->textCount), "×3") << c.type;
        EXPECT_EQ(Shown(icon->goIconRoot), c.card) << c.type;
        EXPECT_EQ(icon->imageIcon->Object().ActiveSelf(), !c.card) << c.type;
        // The icon is new for each case, so exactly one child means that one card was made, and
        // none means that the picture alone is used.
        EXPECT_EQ(icon->goIconRoot->Children().size(), c.card ? 1u : 0u) << c.type << ": the card icon under the root";
        if (c.type == 6) {
            EXPECT_EQ(SpriteOf(icon->imageIcon), Data::DB::GetGemSprite()->name);
        }
        if (c.type == 8) {
            EXPECT_EQ(SpriteOf(icon->imageIcon), Data::DB::GetEnhanceMaterialSprite()->name);
        }
        // Follows the rarity in the masters above: unit 1001 has 3, skill 2001 has 2 and equipment
        // 3001 has 4. The other kinds are expected to show none.
        auto const rarity = c.type == 1 ? Data::CardRarity::SuperRare : c.type == 2 ? Data::CardRarity::Rare : c.type == 3 ? Data::CardRarity::UltraRare
                                                                                                                              : Data::CardRarity::None;
        // Written so that it also holds when a rarity has no sprite: both sides then read
        // "(none)".
        EXPECT_EQ(SpriteOf(icon->imageRarity), Data::DB::GetCardRarityIcon(rarity) ? Data::DB::GetCardRarityIcon(rarity)->name : "(none)") << c.type;
    }
    EXPECT_TRUE(world.engine.Log().Contains("has the unknown type 9"));
}

// A recycled icon asks for another box's picture while the first is on its way.
TEST_F(PresentsTest, TheLastBoxPictureAskedForIsTheOneShown)
{
    auto* icon = ReceiveResultIcon::CreateIcon(world.controller->goMenuContentRoot.Get());
    ASSERT_NE(icon, nullptr);
    // Both calls are made without a frame between them. If the first picture arrived last and were
    // still accepted, the bronze box would stand beside the second box's count.
    icon->Setup(Data::DB::GetTreasureBoxData(1), 2, true, false);
    icon->Setup(Data::DB::GetTreasureBoxData(2), 1, true, false);
    world.Frames(5);
    EXPECT_EQ(SpriteOf(icon->imageIcon), "TreasureBox_Icon_Silver");
    // The count is the second call's as well: 1, not the 2 asked for first.
    EXPECT_EQ(TextOf(icon->textCount), "×1");
    EXPECT_EQ(icon->Label, "宝箱");
    EXPECT_FALSE(Shown(icon->goIconRoot));
}

// --- The present box ------------------------------------------------------------

std::string Mail(std::uint32_t id, std::string_view sent, std::string_view limit, int count = 1)
{
    // Builds one entry of the scripted present list. The message is "m" and the id, and rwcg is 6
    // in all of them, which the cell captions as "ダイヤ"; the tests vary the dates, the id and the
    // count.
    return "{\"prid\":" + std::to_string(id) + ",\"msg\":\"m" + std::to_string(id) + "\",\"rwcg\":6,\"rwid\":0,\"rwcnt\":" + std::to_string(count)
        + ",\"dt\":\"" + std::string(sent) + "\",\"limit\":\"" + std::string(limit) + "\",\"prcg\":1}";
}

// Adds the present box and a scripted server to the small player. A reply has to be scripted
// before the action that sends the request, and the helpers that read the lists need the box to be
// open.
class MailBoxTest : public PresentsTest {
protected:
    // Opens the box over a scripted present list.
    void OpenBox(std::string const& presents, std::string const& archives = {})
    {
        // Scripted before the box opens, because opening it is what fetches the list.
        world.transport.Script(
            platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer("\"prls\":[" + presents + "],\"archives\":[" + archives + "]")));
        MailBoxDialog::Open();
        // IsOpened isn't enough, as the list may still be on its way; the reply must have been
        // used up and no request be left in flight before the rows are read.
        ASSERT_TRUE(world.RunUntil([&] { return Box() && Box()->IsOpened() && world.transport.ScriptedLeft() == 0 && world.transport.InFlight() == 0; }))
            << "box " << (Box() != nullptr) << ", opened " << (Box() && Box()->IsOpened()) << ", scripted left " << world.transport.ScriptedLeft();
        world.Frames(5);
    }
    MailBoxDialog* Box() const { return Open<MailBoxDialog>(); }
    // Reads the controller's rows and not its cells, so presents scrolled out of sight are listed
    // too. It uses the box without a check and must not be called once the box is closed.
    std::vector<std::uint32_t> Listed(bool receiving) const
    {
        std::vector<std::uint32_t> ids;
        auto* list = receiving ? Box()->receivingScrollController.Get() : Box()->achivedScrollController.Get();
        for (auto const& mail : list->Rows())
            ids.push_back(mail->MailId());
        return ids;
    }
    // Both lists name their cells alike, by row, and a list that isn't shown may still hold some.
    // The check through the hierarchy picks the cell in view; the result is null when that row has
    // none.
    MailInfoPanel* Cell(std::string_view name) const
    {
        for (auto* cell : world.engine.FindObjectsOfType<MailInfoPanel>()) {
            if (cell->Object().Name() == name && cell->Object().ActiveInHierarchy())
                return cell;
        }
        return nullptr;
    }
    // Takes the received ids as a comma-separated list. The gained 50 and the total of 400 fit
    // together with the fixture's 350.
    std::string Receipt(std::string const& ids) const
    {
        return Data::Testing::PlayerWorld::Answer(R"("receive":{"pridls":[)" + ids + R"(],"free_pt":50,"dt":"2026/12/26 05:00:00"},"free_pt":400)");
    }
};

TEST_F(MailBoxTest, PresentsWithoutALimitFirstNewestFirstThenByLimit)
{
    OpenBox(Mail(1, "2027/01/01 00:00:00", "2027/02/10 00:00:00") + "," + Mail(2, "2027/01/03 00:00:00", "") + "," + Mail(3, "", "") + ","
            + Mail(4, "2027/01/01 00:00:00", "2027/01/20 00:00:00") + "," + Mail(5, "2027/01/05 00:00:00", "", 25000),
        Mail(100, "2026/12/01 10:00:00", "") + "," + Mail(101, "2026/12/20 10:00:00", ""));
    // Presents 5, 2 and 3 have no limit and lead: 5 January, 3 January, then the undated one.
    // Presents 4 and 1 follow with the nearer limit first, 20 January before 10 February.
    EXPECT_EQ(Listed(true), (std::vector<std::uint32_t> { 5, 2, 3, 4, 1 }));
    auto* first = Cell("MailInfoPanel_0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(first->textRewardCount), "×25,000");
    EXPECT_EQ(TextOf(first->textDescription), "ダイヤ");
    EXPECT_EQ(TextOf(first->textDateTime), "2027/01/05 00:00:00");
    EXPECT_FALSE(first->textLimitDateTime->Object().ActiveSelf()) << "no limit";
    // Row 2 in the sorted list is present 3, the one without dates.
    auto* undated = Cell("MailInfoPanel_2");
    ASSERT_NE(undated, nullptr);
    EXPECT_FALSE(undated->textDateTime->Object().ActiveSelf()) << "no send time";
    // Row 3 is present 4, the first of those with a limit, whose date is wrapped in the label
    // text.
    EXPECT_EQ(TextOf(Cell("MailInfoPanel_3")->textLimitDateTime), "受け取り期限: 2027/01/20 00:00:00 まで");
    EXPECT_TRUE(Box()->buttonAllReceive->Object().ActiveSelf());

    Tap("ButtonAchived");
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    EXPECT_EQ(Listed(false), (std::vector<std::uint32_t> { 101, 100 })) << "the history, newest first";
    EXPECT_FALSE(Box()->buttonAllReceive->Object().ActiveSelf());
    // Cells of both lists have a button of this name. Finding none also means that the hidden
    // list's buttons don't count.
    EXPECT_EQ(world.inspector.FindButton("ButtonReceive"), nullptr) << "the history has no receive buttons";
    // The button of the list already shown can't be pressed; the other one stays usable, as the
    // next tap shows.
    EXPECT_FALSE(Box()->buttonAchived->Interactable());
    Tap("ButtonReceiving");
    EXPECT_EQ(Listed(true).size(), 5u);
}

TEST_F(MailBoxTest, ReceiveAllSendsTheFirstFiftyThatCanBeReceived)
{
    // Present 3 runs out before the player's clock (2026/12/26 10:00) in the second case.
    for (std::uint32_t const expiredId : { 0u, 3u }) {
        // Names the pass in failure messages, since both run the same checks. An expiredId of 0
        // matches no present, because the ids start at 1.
        SCOPED_TRACE(expiredId ? "one expired" : "none expired");
        std::string presents;
        for (std::uint32_t id = 1; id <= 52; ++id) {
            char sent[32];
            // Keeps the day between 1 and 28 while the ids run to 52: id 52 gives day 1, id 25 day
            // 28, id 24 day 1 again. Some presents therefore share a send time.
            std::snprintf(sent, sizeof sent, "2026/12/%02u 00:00:00", 1 + (52 - id) % 28);
            presents += (id > 1 ? "," : "") + Mail(id, sent, id == expiredId ? "2026/12/20 00:00:00" : "2027/03/01 00:00:00");
        }
        OpenBox(presents);
        auto const shown = Listed(true);
        ASSERT_EQ(shown.size(), 52u);
        // Worked out from the order on screen rather than written down: walk the list from the
        // top, skip the expired present and stop at 50.
        std::vector<std::uint32_t> expected;
        for (auto id : shown) {
            if (id != expiredId && expected.size() < 50)
                expected.push_back(id);
        }
        std::string ids;
        for (auto id : expected)
            ids += (ids.empty() ? "" : ",") + std::to_string(id);
        // The reply confirms the same ids that the request is expected to carry.
        world.ScriptAppInfoFirst(Receipt(ids));
        Tap("ButtonAllReceive");
        world.RunRequests();
        // The ids are compared as one string, so their order in the request is checked along with
        // the choice.
        EXPECT_NE(world.LastBody().find(R"("ptp":1,"rcg":2,"pridls":[)" + ids + "]"), std::string::npos) << world.LastBody();
        ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() != nullptr; })) << "the rewards dialog opens over the box";
        // Two in both passes: 52 − 50 without an expired present; otherwise 51 can be received, 50
        // are taken, and the last one stays beside the expired one.
        EXPECT_EQ(Listed(true).size(), 2u);
        EXPECT_EQ(Box()->receivingScrollController->ScrollPosition(), 0.0f) << "the list at the top";
        EXPECT_TRUE(Box()->buttonAllReceive->Object().ActiveSelf()) << "one can still be received";
        // Closes the rewards dialog and the box, so that the second pass opens a new box over its
        // own list.
        world.controller->OnForceCloseDialogs();
        ASSERT_TRUE(world.RunUntil([&] { return !Box() && !Open<ReceiveResultDialog>(); }));
    }
}

TEST_F(MailBoxTest, ReceivingOneKeepsTheListsNormalisedPosition)
{
    std::string presents;
    for (std::uint32_t id = 1; id <= 30; ++id)
        presents += (id > 1 ? "," : "") + Mail(id, "2026/12/01 00:00:00", "");
    OpenBox(presents);
    auto* list = Box()->receivingScrollController->scroller.Get();
    // Halfway down, where both a jump to the top and a jump to the end would be noticed.
    list->SetScrollPosition(list->ScrollSize() / 2.0f);
    world.Frames(2);
    float const before = list->NormalizedScrollPosition();
    ASSERT_NEAR(before, 0.5f, 0.01f);
    // The first cell in view at this position. Its id is read before the tap, because the cell may
    // be redrawn with another present afterwards.
    auto* cell = list->ActiveCellViews().front().second->GetComponent<MailInfoPanel>();
    auto const received = cell->MailInfo()->MailId();
    world.ScriptAppInfoFirst(Receipt(std::to_string(received)));
    // Tapped through the cell's own button and not by name, as many cells in view have a button
    // called the same.
    ASSERT_EQ(world.inspector.Tap(*cell->buttonReceivied).result, UiInspector::TapResult::Tapped);
    world.RunRequests();
    ASSERT_TRUE(world.RunUntil([&] { return Open<ReceiveResultDialog>() != nullptr; }));
    EXPECT_EQ(Listed(true).size(), 29u);
    // With 29 rows instead of 30 the scrollable length is shorter, so keeping the position as a
    // fraction is not the same as keeping the offset.
    EXPECT_NEAR(list->NormalizedScrollPosition(), before, 0.01f);
    // The received present is added at the end of the history that the box holds, without a new
    // fetch.
    EXPECT_EQ(Box()->MailBox()->archives.back()->MailId(), received);
}

TEST_F(MailBoxTest, AFailedReceiptMovesNothingAndOpensNoDialog)
{
    // The limit lies six days before the player's clock of 2026/12/26. The receive-all button goes
    // away, but the present keeps its own button, which leaves the refusal to the server.
    OpenBox(Mail(1, "2026/12/01 00:00:00", "2026/12/20 00:00:00"));
    EXPECT_FALSE(Box()->buttonAllReceive->Object().ActiveSelf()) << "nothing left that can be received";
    world.ScriptAppInfoFirst(R"({"result":21,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})");
    Tap("ButtonReceive");
    world.RunRequests();
    world.Frames(10);
    EXPECT_EQ(Open<ReceiveResultDialog>(), nullptr);
    EXPECT_EQ(Listed(true), (std::vector<std::uint32_t> { 1 }));
    // An ASSERT, because the next line takes the last text and there must be one.
    ASSERT_FALSE(world.net.dialogs.texts.empty());
    EXPECT_NE(world.net.dialogs.texts.back().find("有効期限が切れています。"), std::string::npos) << world.net.dialogs.texts.back();
}

TEST_F(MailBoxTest, AFailedListLeavesTheListsEmptyAndHidesReceiveAll)
{
    // The list request itself is refused, so the box opens without a mailbox.
    world.transport.Script(platform::http::FakeReply::Ok(R"({"result":2,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})"));
    MailBoxDialog::Open();
    ASSERT_TRUE(world.RunUntil([&] { return Box() && Box()->IsOpened() && world.transport.ScriptedLeft() == 0 && world.transport.InFlight() == 0; }));
    world.Frames(5);
    // The player is told once, not once per list.
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u);
    EXPECT_TRUE(Listed(true).empty());
    EXPECT_FALSE(Box()->buttonAllReceive->Object().ActiveSelf());
    EXPECT_TRUE(Box()->receivingScrollController->emptyView->ActiveSelf());
    // The box must still close in the ordinary way without a mailbox.
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return !Box(); }));
}

}
}
