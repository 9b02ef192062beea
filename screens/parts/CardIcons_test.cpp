/*
 * Checks the card icons from the record they are given to what a player would see, hear and open.
 * The fixture fills the master tables and the player's lists, and the tests create icons under the
 * menu's content root and read the bound images, texts and visibility back, for rank cards through
 * Look and Seen. Taps and long presses are made at the screen position of the icon's button, so
 * they pass through the layout, the button and the forwarder. What they cause is read from the
 * world's list of opened menus, its sounds and its dialog root.
 */
#include "platform/assets/Asset.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/GameService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEnemyIcon.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardTrophyIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::engine::SceneObject;

// A player with one unit, skill and equipment card and one item, over
// their masters; every other master exists but is not owned.
class CardIconTest : public ::testing::Test {
protected:
    // The masters are added before the owned cards, since AllSetup has to find a card's master by
    // its id. Unit 1002 gets no owned card, which makes it the "not owned" case in later tests.
    CardIconTest()
    {
        auto& t = world.Tables();
        // Ranks 1 to 3 cover the owned cards: the unit has rank 2, the skill 1 and the equipment
        // 3.
        for (auto rank : { 1, 2, 3 })
            world.Add(t.RankDatas, "{\"rank_id\":" + std::to_string(rank) + "}");
        unit = world.AddLinked(t.UnitDatas, R"({"unit_id":1001,"name":"剣士","icon_id":"Unit_Icon_1001","rarity":3})");
        otherUnit = world.AddLinked(t.UnitDatas, R"({"unit_id":1002,"name":"弓使い","icon_id":"Unit_Icon_1002","rarity":1})");
        skill = world.AddLinked(t.SkillDatas, R"({"skill_id":2001,"name":"炎の剣","asset_icon_id":"Skill_Icon_2001","rarity":2})");
        equip = world.AddLinked(t.EquipDatas, R"({"equip_id":3001,"name":"鉄の盾","asset_id":"Equip_Icon_3001","rarity":4})");
        item = world.AddLinked(t.ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","detail":"スタミナを回復する","asset_id":"Item_Icon_RecyclePoint"})");
        enemy = world.AddLinked(t.EnemyDatas, R"({"enemy_id":4001,"asset_id":"Enemy_4001"})");
        favorite = world.AddLinked(t.FavoriteIconDatas, R"({"icon_id":1,"asset_id":"FavoriteIcon_01"})");
        for (auto rank : { 1, 2, 3 }) {
            // The shared end of three JSON rows. For rank 2 the unit row becomes
            // {"unit_id":1001,"skill_id":2001,"rank":2,"next_rank_exp":1}.
            auto const tail = ",\"rank\":" + std::to_string(rank) + ",\"next_rank_exp\":1}";
            world.AddLinked(t.UnitRankDatas, "{\"unit_id\":1001,\"skill_id\":2001" + tail);
            world.AddLinked(t.SkillRankDatas, "{\"skill_id\":2001" + tail);
            world.AddLinked(t.EquipRankDatas, "{\"equip_id\":3001" + tail);
        }
        ownUnit = Owned<Data::UnitInfo>(1001, 2);
        ownSkill = Owned<Data::SkillInfo>(2001, 1);
        ownEquip = Owned<Data::EquipInfo>(3001, 3);
        world.User().UnitInfoList = { ownUnit };
        world.User().SkillInfoList = { ownSkill };
        world.User().EquipInfoList = { ownEquip };
        ownItem = std::make_shared<Data::ItemInfo>(2, 12345);
        ownItem->AllSetup();
        world.User().ItemInfoList = { ownItem };
        parent = world.controller->goMenuContentRoot.Get();
    }

    // Makes a card of the player's from a master id and a rank. It does not add the card to the
    // player's lists; the caller does that.
    template<typename Card>
    std::shared_ptr<Card> Owned(std::int32_t masterId, std::int32_t rank)
    {
        auto card = std::make_shared<Card>();
        // Unit 1001 gets transaction id 1501, so the id of the card and the id of its master
        // differ and cannot be mixed up unnoticed.
        card->TransactionIdRef() = 500 + masterId;
        card->MasterIdRef() = masterId;
        card->rk = rank;
        card->cnt = 1;
        // Last, so that it works on a record whose ids, rank and count are already set.
        card->AllSetup();
        return card;
    }

    // Holds a finger on the icon's button past the long-press time.
    void LongPress(platform::engine::Component& icon)
    {
        // A frame passes first so that the new icon is in place before its position on screen is
        // asked for.
        world.Frames(1);
        auto* button = icon.Object().Find("IconButton");
        // A failed ASSERT here returns from LongPress only; the calling test goes on, with the
        // failure recorded.
        ASSERT_NE(button, nullptr);
        auto center = world.inspector.ScreenCenter(*button->GetComponent<platform::ui::RectTransform>());
        ASSERT_TRUE(center);
        // The swipe's only step ends where it starts, so the finger rests on the button instead of
        // dragging.
        world.inspector.Swipe(*center, { { *center, 20 } });
    }

    // Declared first, so it is constructed before the records below and destroyed after them.
    Testing::ScreensWorld world;
    // Both are masters; the player owns a card of unit only.
    std::shared_ptr<Data::UnitData> unit, otherUnit;
    std::shared_ptr<Data::SkillData> skill;
    std::shared_ptr<Data::EquipData> equip;
    std::shared_ptr<Data::ItemData> item;
    std::shared_ptr<Data::EnemyData> enemy;
    std::shared_ptr<Data::FavoriteIconData> favorite;
    std::shared_ptr<Data::UnitInfo> ownUnit;
    std::shared_ptr<Data::SkillInfo> ownSkill;
    std::shared_ptr<Data::EquipInfo> ownEquip;
    std::shared_ptr<Data::ItemInfo> ownItem;
    // Borrowed from the world, which owns the object, and used as the parent of the icons under
    // test.
    SceneObject* parent { nullptr };
};

// What a player sees of an icon.
struct Seen {
    // Sprite names as NameOf gives them, so a wrong picture shows up by name in a failure.
    std::string picture;
    std::string base;
    // This and the other flags are the part's own active state, which a hidden parent does not
    // change.
    bool rarityMark { false };
    bool rankBadge { false };
    // The string the text holds even while the badge is hidden: an owned unit of rank 2 made
    // without its rank has "2" here and rankBadge false.
    std::string rankText;
    bool baseShown { true };
    bool frameShown { true };
};

// Gives "(none)" for an unbound image and for one without a sprite. That is a different result
// from "UI_Empty", the sprite an icon sets for an empty slot.
std::string NameOf(platform::engine::Ref<platform::ui::Image> const& image)
{
    return image && image->GetSprite() ? image->GetSprite()->name : "(none)";
}

// Reads the rarity, rank, base and frame parts without checking them, so it suits only rank icons
// made from a whole layout. The test of a broken layout therefore calls NameOf directly.
template<typename TIcon>
Seen Look(TIcon const& icon)
{
    // The values are matched to Seen's fields by position, so their order must follow the
    // declaration; several neighbours are plain bools, and swapping them would still compile.
    Seen seen { NameOf(icon.imageIcon), NameOf(icon.imageBase), icon.imageRarity->Object().ActiveSelf(), icon.goRank->ActiveSelf(),
        icon.textRank->GetText(), icon.goBase->ActiveSelf(), icon.goFrame->ActiveSelf() };
    return seen;
}

// A field added to Seen must be added to both tuples, or a difference in it would pass as equal.
bool operator==(Seen const& a, Seen const& b)
{
    return std::tie(a.picture, a.base, a.rarityMark, a.rankBadge, a.rankText, a.baseShown, a.frameShown)
        == std::tie(b.picture, b.base, b.rarityMark, b.rankBadge, b.rankText, b.baseShown, b.frameShown);
}

// Lets a failed EXPECT_EQ print both sides in readable form; GoogleTest finds this operator
// because it stands in the same namespace as Seen.
std::ostream& operator<<(std::ostream& out, Seen const& s)
{
    return out << "{" << s.picture << ", " << s.base << ", rarity " << s.rarityMark << ", rank " << s.rankBadge << " '" << s.rankText << "', base "
               << s.baseShown << ", frame " << s.frameShown << "}";
}

TEST_F(CardIconTest, RankCardsShowRarityRankBaseAndFrameByKindRecordAndIconOnly)
{
    struct Row {
        char const* name;
        // A function rather than a finished result, so an icon is made only when its row is
        // checked.
        std::function<Seen()> make;
        Seen expected;
    };
    // The base sprite ends in the master's rarity: 3 for unit 1001, 2 for the skill, 4 for the
    // equipment. Without a master it is the plain "UI_Base_Image". Icon only hides the base,
    // frame, rarity mark and rank badge but leaves the rank text set.
    std::vector<Row> const rows {
        { "unit master", [&] { return Look(*CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, true, true)); },
            { "Unit_Icon_1001", "UI_Base_Image_3", false, false, "", true, true } },
        { "unit owned", [&] { return Look(*CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true)); },
            { "Unit_Icon_1001", "UI_Base_Image_3", true, true, "2", true, true } },
        { "unit owned, rank not asked", [&] { return Look(*CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, false)); },
            { "Unit_Icon_1001", "UI_Base_Image_3", true, false, "2", true, true } },
        { "unit owned, icon only", [&] { return Look(*CardUnitIcon::CreateIcon(parent, ownUnit, true, {}, {}, true, true)); },
            { "Unit_Icon_1001", "UI_Base_Image_3", false, false, "2", false, false } },
        { "unit owned none", [&] { return Look(*CardUnitIcon::CreateIcon(parent, std::shared_ptr<Data::UnitInfo>(), false, {}, {}, true, true)); },
            { "UI_Empty", "UI_Base_Image", true, false, "", true, true } },
        { "unit owned, master missing",
            [&] {
                // No master has id 9999, so the picture and base fall back to those of an empty
                // slot. The rank comes from the record itself and is still shown as "1".
                auto orphan = std::make_shared<Data::UnitInfo>();
                orphan->uid = 9999;
                orphan->rk = 1;
                return Look(*CardUnitIcon::CreateIcon(parent, orphan, false, {}, {}, true, true));
            },
            { "UI_Empty", "UI_Base_Image", true, true, "1", true, true } },
        { "skill master", [&] { return Look(*CardSkillIcon::CreateIcon(parent, skill, false, {}, {}, true, true)); },
            { "Skill_Icon_2001", "UI_Base_Image_2", true, false, "", true, true } },
        { "skill master, icon only", [&] { return Look(*CardSkillIcon::CreateIcon(parent, skill, true, {}, {}, true, true)); },
            { "Skill_Icon_2001", "UI_Base_Image_2", false, false, "", false, false } },
        { "equipment owned", [&] { return Look(*CardEquipIcon::CreateIcon(parent, ownEquip, false, {}, {}, true, true)); },
            { "Equip_Icon_3001", "UI_Base_Image_4", true, true, "3", true, true } },
    };
    for (auto const& row : rows)
        EXPECT_EQ(row.make(), row.expected) << row.name;
}

TEST_F(CardIconTest, UpdatesShowAnotherCardOrAnEmptySlot)
{
    // Starts with the player's own card of rank 2, so the 5 expected next can only come from the
    // update.
    auto& icon = *CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true);
    icon.UpdateCardIcon(otherUnit, 5); // another player's card: master and rank only
    EXPECT_EQ(Look(icon), (Seen { "Unit_Icon_1002", "UI_Base_Image_1", true, true, "5", true, true }));
    // Emptying clears the rank text and hides its badge, while the rarity mark, base and frame
    // stay visible as the look of an empty slot.
    icon.OnEmptyCardIcon();
    EXPECT_EQ(Look(icon), (Seen { "UI_Empty", "UI_Base_Image", true, false, "", true, true }));
    EXPECT_FALSE(icon.Data);
    EXPECT_FALSE(icon.IsUnitInfo());
    // The typed null selects the overload that takes a master, and the slot must simply stay
    // empty.
    icon.UpdateCardIcon(std::shared_ptr<Data::UnitData>());
    EXPECT_EQ(NameOf(icon.imageIcon), "UI_Empty");

    // An icon made from a master alone starts with its badge hidden and its text empty; UpdateRank
    // has to both set the text and show the badge.
    auto& fresh = *CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, true, true);
    fresh.UpdateRank(5);
    EXPECT_TRUE(fresh.goRank->ActiveSelf());
    EXPECT_EQ(fresh.textRank->GetText(), "5");
}

// An icon that showed one of the player's cards and is then given another
// card shows what a fresh icon given that card shows: no rank, copy or
// detail of the earlier card stays behind it.
TEST_F(CardIconTest, AReusedIconShowsWhatAFreshOneShowsOfTheNextCard)
{
    struct Row {
        char const* name;
        // One way of giving an icon its next card, written once so that the reused and the fresh
        // icon get exactly the same call.
        std::function<void(CardUnitIcon&)> show;
    };
    std::vector<Row> const rows {
        { "another player's card of another unit", [&](CardUnitIcon& icon) { icon.UpdateCardIcon(otherUnit, 5); } },
        { "another player's card of the same unit", [&](CardUnitIcon& icon) { icon.UpdateCardIcon(unit, 3); } },
        { "another unit's master", [&](CardUnitIcon& icon) { icon.UpdateCardIcon(otherUnit); } },
    };
    for (auto const& row : rows) {
        SCOPED_TRACE(row.name);
        auto& reused = *CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true);
        // The fresh icon starts from no card but with the same options, so the earlier card is the
        // only difference between the two when row.show runs.
        auto& fresh = *CardUnitIcon::CreateIcon(parent, std::shared_ptr<Data::UnitInfo>(), false, {}, {}, true, true);
        row.show(reused);
        row.show(fresh);
        EXPECT_EQ(Look(reused), Look(fresh));
        EXPECT_EQ(reused.IsUnitInfo(), fresh.IsUnitInfo());
        // Only whether a copy exists is compared, because two copies would be different objects
        // even if they were equal.
        EXPECT_EQ(reused.CloneUniInfo() != nullptr, fresh.CloneUniInfo() != nullptr);
    }
    // The same for the other rank cards given another master.
    auto& equipment = *CardEquipIcon::CreateIcon(parent, ownEquip, false, {}, {}, true, true);
    // The fixture has a single equipment master, so the second one needed for the switch is added
    // here.
    auto const otherEquip = world.AddLinked(world.Tables().EquipDatas, R"({"equip_id":3002,"name":"木の盾","asset_id":"Equip_Icon_3002","rarity":1})");
    equipment.UpdateCardIcon(otherEquip);
    auto& freshEquipment = *CardEquipIcon::CreateIcon(parent, std::shared_ptr<Data::EquipInfo>(), false, {}, {}, true, true);
    freshEquipment.UpdateCardIcon(otherEquip);
    EXPECT_EQ(Look(equipment), Look(freshEquipment));
    // Equal looks do not prove that the old record is gone; had it stayed, equipment 3002 would
    // still count as the player's card of 3001.
    EXPECT_FALSE(equipment.HasOwnedInfo());
    // Its own card's master again keeps the card: that is how a card is redrawn.
    auto& redrawn = *CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true);
    // The master has the same id, 1001, as the card shown, so the owned record and its rank 2 must
    // survive the update.
    redrawn.UpdateCardIcon(unit);
    EXPECT_EQ(redrawn.OwnedInfo, ownUnit);
    EXPECT_EQ(redrawn.textRank->GetText(), "2");
}

TEST_F(CardIconTest, SameCardComparesMasterIdsAndEmptySlotsNeverMatch)
{
    auto& master = *CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, true, true);
    auto& owned = *CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true);
    auto& other = *CardUnitIcon::CreateIcon(parent, otherUnit, false, {}, {}, true, true);
    // One icon holds only the master and the other an owned card, yet both have master id 1001,
    // and that alone decides.
    EXPECT_TRUE(master.IsSameUnitCard(&owned));
    EXPECT_FALSE(master.IsSameUnitCard(&other));
    EXPECT_FALSE(master.IsSameUnitCard(nullptr));
    owned.OnEmptyCardIcon();
    // Checked from both sides, because either the asking or the asked icon may be the empty one.
    EXPECT_FALSE(master.IsSameUnitCard(&owned));
    EXPECT_FALSE(owned.IsSameUnitCard(&master));
}

TEST_F(CardIconTest, TheCloneIsADetachedLinkedCopyOfTheShownCard)
{
    auto& icon = *CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true);
    auto clone = icon.CloneUniInfo();
    ASSERT_TRUE(clone);
    // The copy is a separate object, so changing it leaves the player's record alone, but it keeps
    // the card's id and rank and points to the same shared master.
    EXPECT_NE(clone, ownUnit);
    EXPECT_EQ(clone->tuid, ownUnit->tuid);
    EXPECT_EQ(clone->rk, 2);
    EXPECT_EQ(clone->UnitData(), unit);
    // An icon showing only a master has no owned record to copy, so the result is null.
    EXPECT_FALSE(CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, true, true)->CloneUniInfo());
}

TEST_F(CardIconTest, OtherIconsShowTheirPictureAndTheItemItsCount)
{
    auto& itemMaster = *CardItemIcon::CreateIcon(parent, item, false, {}, {}, true);
    EXPECT_EQ(NameOf(itemMaster.imageIcon), "Item_Icon_RecyclePoint");
    // A master has no count, so the count part is hidden. The owned item's 12345 is shown as
    // "×12,345", and icon only hides it again.
    EXPECT_FALSE(itemMaster.goCountRoot->ActiveSelf());
    auto& itemOwned = *CardItemIcon::CreateIcon(parent, ownItem, false, {}, {}, true);
    EXPECT_TRUE(itemOwned.goCountRoot->ActiveSelf());
    EXPECT_EQ(itemOwned.textCount->GetText(), "×12,345");
    EXPECT_FALSE(CardItemIcon::CreateIcon(parent, ownItem, true, {}, {}, true)->goCountRoot->ActiveSelf());

    auto& favoriteIcon = *CardFavoriteIcon::CreateIcon(parent, favorite, false, {}, {});
    EXPECT_EQ(NameOf(favoriteIcon.imageIcon), "FavoriteIcon_01");
    auto ownIcon = std::make_shared<Data::FavoriteIconInfo>();
    ownIcon->tiid = 77;
    // Matches the icon_id of the favourite master, so after AllSetup the owned icon shows the same
    // picture as the master did.
    ownIcon->iid = 1;
    ownIcon->AllSetup();
    auto& ownedFavorite = *CardFavoriteIcon::CreateIcon(parent, ownIcon, false, {}, {});
    EXPECT_EQ(NameOf(ownedFavorite.imageIcon), "FavoriteIcon_01");
    EXPECT_EQ(ownedFavorite.FavoriteIconInfo, ownIcon);
    ownedFavorite.UpdateIcon(std::shared_ptr<Data::FavoriteIconInfo>());
    EXPECT_EQ(NameOf(ownedFavorite.imageIcon), "UI_Empty");
    // Two different results: given a record, the trophy's image has no sprite at all; given null,
    // it has the empty-slot sprite.
    auto& trophy = *CardTrophyIcon::CreateIcon(parent, equip, {}, {});
    EXPECT_EQ(NameOf(trophy.imageIcon), "(none)");
    EXPECT_EQ(NameOf(CardTrophyIcon::CreateIcon(parent, nullptr, {}, {})->imageIcon), "UI_Empty");

    auto& enemyIcon = *CardEnemyIcon::CreateIcon(parent, enemy, {}, {});
    EXPECT_EQ(enemyIcon.EnemyData, enemy);
    world.Frames(2); // enemy icons load from the package on a later frame
    // The sprite's name is the master's asset_id with "Icon_" in front: "Enemy_4001" becomes
    // "Icon_Enemy_4001".
    EXPECT_EQ(NameOf(enemyIcon.imageIcon), "Icon_Enemy_4001");
}

TEST_F(CardIconTest, ATapReachesTheScreensHandlerThroughTheIconsButton)
{
    // Starts as null, so the comparison below fails both when the handler is not called and when
    // it is handed another icon.
    CardUnitIcon* tapped = nullptr;
    auto* icon = CardUnitIcon::CreateIcon(parent, unit, false, [&](CardUnitIcon* which) { tapped = which; }, {}, true, true);
    world.Frames(1);
    auto center = world.inspector.ScreenCenter(*icon->Object().Find("IconButton")->GetComponent<platform::ui::RectTransform>());
    world.inspector.TapAt(*center);
    EXPECT_EQ(tapped, icon);
    // A tap must not also open the detail that belongs to a long press.
    EXPECT_TRUE(world.opened.empty());
}

// A long press without a screen handler, by kind: what opens and whether
// the tap sound plays.
TEST_F(CardIconTest, ALongPressOpensEachKindsDefaultDetail)
{
    struct Row {
        char const* name;
        // Returns the base class so that icons of different classes fit in one table.
        std::function<platform::engine::Component*()> make;
        std::vector<std::string> opened;
        bool sound;
    };
    // The entries name the menu, the id and what was shown. Unit 1001 opens as "own" even from its
    // master, because the player has a card of it, while 1002 opens as "preview". The tap sound
    // goes with the unit details; the enemy's menu opens without it.
    std::vector<Row> const rows {
        { "unit not owned", [&] { return CardUnitIcon::CreateIcon(parent, otherUnit, false, {}, {}, true, true); }, { "UnitInfoMenu:1002:preview" }, true },
        { "unit master owned", [&] { return CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, true, true); }, { "UnitInfoMenu:1001:own" }, true },
        { "unit owned", [&] { return CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true); }, { "UnitInfoMenu:1001:own" }, true },
        { "unit info off", [&] { return CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, false, true); }, {}, false },
        { "unit owned none",
            [&] { return CardUnitIcon::CreateIcon(parent, std::shared_ptr<Data::UnitInfo>(), false, {}, {}, true, true); }, {}, false },
        { "skill owned none",
            [&] { return CardSkillIcon::CreateIcon(parent, std::shared_ptr<Data::SkillInfo>(), false, {}, {}, true, true); }, {}, false },
        { "enemy", [&] { return CardEnemyIcon::CreateIcon(parent, enemy, {}, {}); }, { "EnemyInfoMenu:4001:0" }, false },
        { "favourite", [&] { return CardFavoriteIcon::CreateIcon(parent, favorite, false, {}, {}); }, {}, false },
        { "trophy", [&] { return CardTrophyIcon::CreateIcon(parent, equip, {}, {}); }, {}, false },
    };
    for (auto const& row : rows) {
        // Clears what the row before left, so that its menus and sounds are not counted for this
        // one.
        world.opened.clear();
        world.ClearSounds();
        auto* icon = row.make();
        ASSERT_NE(icon, nullptr) << row.name;
        LongPress(*icon);
        EXPECT_EQ(world.opened, row.opened) << row.name;
        EXPECT_EQ(world.SoundPlayed("Audio_Se_Tap"), row.sound) << row.name;
        // The icon is removed and a frame run before the next row, so an old icon cannot lie under
        // the next finger.
        world.engine.Destroy(icon->Object());
        world.Frames(1);
    }
}

TEST_F(CardIconTest, AScreensPressHandlerTakesThePlaceOfTheDefault)
{
    int pressed = 0;
    auto* icon = CardUnitIcon::CreateIcon(parent, unit, false, {}, [&](CardUnitIcon*) { ++pressed; }, true, true);
    LongPress(*icon);
    // Exactly one call: holding the finger down does not repeat the press.
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(world.opened.empty());
}

// The skill's info dialog from a long press: its texts and a fresh icon
// whose own long press does nothing.
TEST_F(CardIconTest, ALongPressOnASkillOpensItsInfoDialogWithAQuietIcon)
{
    auto* icon = CardSkillIcon::CreateIcon(parent, skill, false, {}, {}, true, true);
    LongPress(*icon);
    EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap"));
    // Looks the dialog up anew on each call, since it appears some frames after the press and is
    // gone again at the end.
    auto dialog = [this] { return world.controller->goOverlayDialogRoot->GetComponentInChildren<CardIconCommonInfoDialog>(); };
    // Finding the dialog is not enough: its texts are filled in OnOpen, so the wait also asks for
    // a name that is not empty.
    ASSERT_TRUE(world.RunUntil([&] { return dialog() && !dialog()->textName->GetText().empty(); }));
    EXPECT_EQ(dialog()->textName->GetText(), "炎の剣");
    auto* inner = dialog()->goIconRoot->GetComponentInChildren<CardSkillIcon>();
    ASSERT_NE(inner, nullptr);
    // The pressed icon had only a master and so no rank; the dialog's data takes a skill record,
    // and the rank shown inside is that record's.
    EXPECT_EQ(inner->textRank->GetText(), "1");
    EXPECT_TRUE(inner->goRank->ActiveSelf());
    // While the menu's input is still off, a press would do nothing for the wrong reason and the
    // checks on the inner icon would prove nothing.
    ASSERT_TRUE(world.RunUntil([] { return MenuController::IsUIEnable(); })) << "the info dialog has finished opening";
    // The first press played this same sound, so it has to be forgotten before the second.
    world.ClearSounds();
    LongPress(*inner);
    // Gives a second dialog time to appear, so the count of one below means that none was opened.
    world.Frames(10);
    EXPECT_FALSE(world.SoundPlayed("Audio_Se_Tap"));
    EXPECT_EQ(world.controller->goOverlayDialogRoot->GetComponentsInChildren<CardIconCommonInfoDialog>().size(), 1u);

    // A finger on the screen's corner, outside the dialog's panel, closes it.
    world.inspector.TapAt({ 3.0f, 3.0f });
    EXPECT_TRUE(world.RunUntil([&] { return !dialog(); })) << "a tap on the background closes the info dialog";
}

TEST_F(CardIconTest, TheInfoDialogDataTakesNameAndTextFromTheRecord)
{
    CardIconCommonInfoDialogData const fromItem(ownItem);
    // An item's two texts are the name and detail of its master.
    EXPECT_EQ(fromItem.Name, "スタミナ回復薬S");
    EXPECT_EQ(fromItem.Description, "スタミナを回復する");
    CardIconCommonInfoDialogData const fromEquip(ownEquip);
    EXPECT_EQ(fromEquip.Name, "鉄の盾");
    EXPECT_EQ(fromEquip.EquipInfo, ownEquip);
    // The type picks the skill constructor. The braces matter: with empty parentheses instead, the
    // line would declare a function.
    CardIconCommonInfoDialogData const fromNone(std::shared_ptr<Data::SkillInfo> {});
    EXPECT_EQ(fromNone.Name, "");

    // The data exists but its record is null, so the dialog opens as usual and only the icon root
    // stays empty.
    CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(std::shared_ptr<Data::ItemInfo> {}));
    auto dialog = [this] { return world.controller->goOverlayDialogRoot->GetComponentInChildren<CardIconCommonInfoDialog>(); };
    ASSERT_TRUE(world.RunUntil([&] { return dialog() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(dialog()->goIconRoot->ChildCount(), 0u);
}

TEST_F(CardIconTest, WithoutItsTemplateNoIconIsMadeAndTheFailureIsLogged)
{
    // Takes away the named templates while the package's layouts stay, so it is the lookup by
    // class name that fails.
    world.db.goTemplates.clear();
    EXPECT_EQ(CardUnitIcon::CreateIcon(parent, unit, false, {}, {}, true, true), nullptr);
    EXPECT_TRUE(world.engine.Log().Contains("no icon template 'CardUnitIcon'"));
}
// The package's icon layout can be broken: an icon without some of its parts
// is still made and shown with what it has, each missing part logged; an
// icon without its layout is not made.
TEST_F(CardIconTest, ABrokenIconLayoutIsLoggedAndNeverCrashes)
{
    auto& store = platform::engine::GameService<platform::assets::LocalStore>(world.engine);
    // Puts a layout under the name of the unit icon that has an Icon child and nothing else: no
    // base, frame, rank, rarity or button.
    store.Add("Menu/Icons", platform::assets::Asset::Make("CardUnitIcon", std::make_shared<platform::assets::ObjectTemplate const>("CardUnitIcon",
        boost::json::parse(R"({"rect": {"sizeDelta": [200, 200]}, "children": [{"name": "Icon", "rect": {}, "components": [{"type": "Image"}]}]})").as_object())));
    auto* icon = CardUnitIcon::CreateIcon(parent, ownUnit, false, {}, {}, true, true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(NameOf(icon->imageIcon), "Unit_Icon_1001");
    // A part that was not found leaves an empty reference, which the icon's methods have to check
    // before use.
    EXPECT_FALSE(icon->goRank);
    for (auto const* part : { "'Rank'", "'Rarity'", "'IconButton'" })
        EXPECT_TRUE(world.engine.Log().Contains(std::string("'CardUnitIcon': no object at ") + part)) << part;
    // Both calls touch rank parts that are absent; they must skip those and still change the
    // picture to that of unit 1002.
    icon->UpdateCardIcon(otherUnit, 1);
    icon->UpdateRank(3);
    world.Frames(2);
    EXPECT_EQ(NameOf(icon->imageIcon), "Unit_Icon_1002");

    // Now the layout itself is gone, unlike the missing parts above, so no icon may be made. The
    // log is emptied so that the message can only come from the next call.
    store.Clear();
    world.engine.Log().Clear();
    EXPECT_EQ(CardSkillIcon::CreateIcon(parent, skill, false, {}, {}, true, true), nullptr);
    EXPECT_TRUE(world.engine.Log().Contains("the package has no template 'Menu/Icons/CardSkillIcon'"));
}

}
}
