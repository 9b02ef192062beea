/*
 * Exercises reward rows in a small master world: a test adds a row and then reads the name,
 * description, rarity and sprite derived from its target. AddReward hands back a row that is
 * already linked, so the targets have to be in the tables beforehand. Two services are swapped for
 * recorders, which lets a test see the sprites asked for and the screens opened. A row with a
 * missing target must raise the world's load error and still answer every getter tried here.
 */
#include "data/master/RewardData.h"

#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/RewardContentScreens.h"
#include "data/master/SkillData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

// Records every sprite request the rewards make and answers with a sprite named after it.
class RecordingSprites : public MasterSprites {
public:
    // The sprite handed back bears the requested id as its name, so the result alone shows which
    // id reached the loader. The last two arguments play no part.
    SpriteRef GetSprite(MasterAssetKind kind, std::optional<std::string> const& assetId, SpriteRef, bool) override
    {
        // The id is kept as an optional, so a request without an id stays distinct from one for an
        // empty id.
        requests.push_back({ kind, assetId });
        return std::make_shared<Sprite>(Sprite { assetId.value_or("<none>") });
    }
    struct Request {
        MasterAssetKind kind;
        std::optional<std::string> assetId;
    };
    std::vector<Request> requests;
};

// Writes sounds and screens into one list, so a test checks their order as well as the id that was
// opened.
class RecordingScreens : public RewardContentScreens {
public:
    void PlayTapSound() override { calls.push_back("tap"); }
    void OpenUnitInfo(UnitData const& unit) override { calls.push_back("unit " + std::to_string(unit.UnitId())); }
    void OpenSkillInfo(SkillData const& skill) override { calls.push_back("skill " + std::to_string(skill.SkillId())); }
    void OpenEquipInfo(EquipData const& equip) override { calls.push_back("equip " + std::to_string(equip.EquipId())); }
    void OpenItemInfo(ItemData const& item) override { calls.push_back("item " + std::to_string(item.ItemId())); }
    std::vector<std::string> calls;
};

class Rewards : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& t = world.Tables();
        world.Add(t.UnitDatas, R"({"unit_id":1001,"name":"剣士アルト","detail":"前衛の剣士。","icon_id":"Unit_Icon_1001","rarity":3})");
        world.Add(t.SkillDatas, R"({"skill_id":2001,"name":"烈風斬","detail":"敵に{0}のダメージ","asset_icon_id":"Skill_Icon_2001","rarity":2,"effect_value":100})");
        world.Add(t.EquipDatas, R"({"equip_id":3001,"name":"守護の加護","asset_id":"Equip_Icon_3001","rarity":4})");
        // A type 6 reward links this item as its recycle point. It has to stay first in the table,
        // because a later test removes it through begin().
        world.Add(t.ItemDatas, R"({"item_id":1,"name":"リサイクルポイント","asset_id":"Item_Icon_1"})");
        // After JSON parsing the detail holds a backslash and an n, not a line break; the
        // description test expects a real line break in its place.
        world.Add(t.ItemDatas, R"({"item_id":2,"name":"スタミナ回復薬S","detail":"スタミナを\\n回復","asset_id":"Item_Icon_2","type":1})");
        world.Add(t.FavoriteIconDatas, R"({"icon_id":1,"name":"剣士","asset_id":"FavoriteIcon_01"})");
        world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":1,"name":"銅の宝箱","asset_id":"TreasureBox_Icon_Bronze"})");
        // Rewards of type 6 and 8 take their picture from the DB's own sprites and never ask the
        // loader.
        world.db.spriteGem = std::make_shared<Sprite>(Sprite { "UI_Icon_Gem" });
        world.db.spriteEnhanceMaterial = std::make_shared<Sprite>(Sprite { "UI_Icon_EnhanceMaterial" });
        world.db.spriteEmpty = std::make_shared<Sprite>(Sprite { "UI_Empty" });
    }

    MasterWorld world;
    // The world owns both recorders. Members are built in declaration order, so the world must be
    // declared above these references.
    RecordingSprites& sprites { world.engine.Services().Emplace<MasterSprites, RecordingSprites>() };
    RecordingScreens& screens { world.engine.Services().Emplace<RewardContentScreens, RecordingScreens>() };
};

// Item and RecyclePoint are separate because a reward keeps them in two links, although both point
// to an ItemData.
enum class Link { None, Unit, Skill, Equip, Item, RecyclePoint, Icon, Box };

struct TypeCase {
    std::int32_t type;
    std::int32_t target;
    Link link;
    std::optional<std::string> name;
    CardRarity rarity;
    std::optional<MasterAssetKind> spriteKind; // none: an editor sprite or nothing
    std::optional<std::string> spriteName;     // the sprite handed back
};

// Types 1 to 8 each have a member; 9 and 0 have none and must link nothing, even though target
// 1001 of the type 9 row exists as a unit.
TEST_F(Rewards, EachTypeLinksItsTargetAndDerivesItsTexts)
{
    TypeCase const cases[] = {
        { 1, 1001, Link::Unit, "剣士アルト", CardRarity::SuperRare, MasterAssetKind::UnitIcon, "Unit_Icon_1001" },
        { 2, 2001, Link::Skill, "烈風斬", CardRarity::Rare, MasterAssetKind::SkillIcon, "Skill_Icon_2001" },
        { 3, 3001, Link::Equip, "守護の加護", CardRarity::UltraRare, MasterAssetKind::EquipIcon, "Equip_Icon_3001" },
        { 4, 2, Link::Item, "スタミナ回復薬S", CardRarity::None, MasterAssetKind::ItemIcon, "Item_Icon_2" },
        { 5, 1, Link::Icon, "剣士", CardRarity::None, MasterAssetKind::FavoriteIcon, "FavoriteIcon_01" },
        { 6, 0, Link::RecyclePoint, "ダイヤ", CardRarity::None, std::nullopt, "UI_Icon_Gem" },
        { 7, 1, Link::Box, "銅の宝箱", CardRarity::None, MasterAssetKind::TreasureBoxIcon, "TreasureBox_Icon_Bronze" },
        { 8, 0, Link::None, "強化素材", CardRarity::None, std::nullopt, "UI_Icon_EnhanceMaterial" },
        { 9, 1001, Link::None, std::nullopt, CardRarity::None, std::nullopt, std::nullopt },
        { 0, 0, Link::None, std::nullopt, CardRarity::None, std::nullopt, std::nullopt },
    };
    std::int32_t id = 5000;
    for (auto const& c : cases) {
        SCOPED_TRACE("reward_type " + std::to_string(c.type));
        // Cleared for each case, so the count of one request below belongs to this reward alone.
        sprites.requests.clear();
        auto reward = world.AddReward(++id, c.type, c.target);
        // The number is kept as it came, also for 9 and 0, which have no member.
        EXPECT_EQ(static_cast<std::int32_t>(reward->RewardType()), c.type);
        EXPECT_EQ(reward->HasUnitData(), c.link == Link::Unit);
        EXPECT_EQ(reward->HasSkillData(), c.link == Link::Skill);
        EXPECT_EQ(reward->HasEquipData(), c.link == Link::Equip);
        EXPECT_EQ(reward->HasItemData(), c.link == Link::Item);
        EXPECT_EQ(reward->HasRecyclePointData(), c.link == Link::RecyclePoint);
        EXPECT_EQ(reward->HasFavoriteIconData(), c.link == Link::Icon);
        EXPECT_EQ(reward->HasTreasureBoxData(), c.link == Link::Box);
        EXPECT_EQ(reward->Name(), c.name);
        EXPECT_EQ(reward->CardRarity(), c.rarity);

        auto sprite = reward->GetSpriteReward();
        if (c.spriteKind) {
            // ASSERT stops the test here, since the next lines read requests[0].
            ASSERT_EQ(sprites.requests.size(), 1u);
            EXPECT_EQ(sprites.requests[0].kind, *c.spriteKind);
            // One expected name serves twice: as the id asked for here and as the name of the
            // sprite returned below.
            EXPECT_EQ(sprites.requests[0].assetId, c.spriteName);
        } else {
            EXPECT_TRUE(sprites.requests.empty());
        }
        // A null sprite is compared as no name, which is what types 9 and 0 expect.
        EXPECT_EQ(sprite ? std::optional(sprite->name) : std::nullopt, c.spriteName);
    }
    EXPECT_FALSE(world.LoadFailed()) << "an unknown type is not a missing target";
    EXPECT_TRUE(world.sink.Contains("unknown reward_type 9"));
}

TEST_F(Rewards, DescriptionsComeFromTheTarget)
{
    EXPECT_EQ(world.AddReward(1, 1, 1001)->Description(), "前衛の剣士。");
    auto skill = DB::GetSkillData(2001);
    // At rate 1 the effect value of 100 shows as 100. The compare rate of 0 gives a compare value
    // of 0, so no gain is added.
    EXPECT_EQ(world.AddReward(2, 2, 2001)->Description(), skill->GetDescription(1.0f, std::nullopt, 0.0f));
    EXPECT_EQ(world.AddReward(3, 3, 3001)->Description(), DB::GetEquipData(3001)->GetDescription(1.0f));
    EXPECT_EQ(world.AddReward(4, 4, 2)->Description(), "スタミナを\n回復");
    for (auto type : { 5, 6, 7, 8 })
        EXPECT_FALSE(world.AddReward(10 + type, type, 1)->Description()) << type;
}

// Skill 2999 is not in the table. The load fails and the message names the reward row, but the row
// itself is still handed back.
TEST_F(Rewards, MissingTargetFailsTheLoadAndLeavesTheLinkEmpty)
{
    auto reward = world.AddReward(7, 2, 2999);
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_TRUE(world.sink.Contains("reward_id=7"));
    EXPECT_FALSE(reward->HasSkillData());
    EXPECT_FALSE(reward->Name());
    EXPECT_EQ(reward->CardRarity(), CardRarity::None);

    // The type alone picks the kind of sprite, so a skill icon is requested even with an empty
    // link.
    reward->GetSpriteReward();
    ASSERT_EQ(sprites.requests.size(), 1u);
    EXPECT_EQ(sprites.requests[0].kind, MasterAssetKind::SkillIcon);
    EXPECT_FALSE(sprites.requests[0].assetId) << "a missing link asks the loader for no id";
    EXPECT_EQ(reward->GetCardRarityFrame(), DB::GetCardRarityFrame(CardRarity::None));
}

TEST_F(Rewards, FreeGemsWithoutTheRecyclePointItemFailTheLoadInsteadOfThrowing)
{
    // Removes item 1 before the reward is added, because the link is made during the add.
    world.Tables().ItemDatas.erase(world.Tables().ItemDatas.begin());
    // Declared outside the macro so that the checks below can still use it.
    std::shared_ptr<RewardData> reward;
    ASSERT_NO_THROW(reward = world.AddReward(6, 6, 0));
    EXPECT_TRUE(world.LoadFailed());
    EXPECT_FALSE(reward->HasRecyclePointData());
    // The name does not come from the recycle point item, so it survives the missing link.
    EXPECT_EQ(reward->Name(), "ダイヤ");
}

TEST_F(Rewards, RarityFramesFollowTheLinkedCard)
{
    EXPECT_EQ(world.AddReward(1, 3, 3001)->GetCardRarityIcon(), DB::GetCardRarityIcon(CardRarity::UltraRare));
    EXPECT_EQ(world.AddReward(2, 1, 1001)->GetCardRarityBase(), DB::GetCardRarityBase(CardRarity::SuperRare));
    // An item has no card, so its rarity is None and the base is the one for None.
    EXPECT_EQ(world.AddReward(3, 4, 2)->GetCardRarityBase(), DB::GetCardRarityBase(CardRarity::None));
}

// Four rewards give a tap and a screen each. The icon, the treasure box and the missing unit 1999
// add nothing, not even the tap.
TEST_F(Rewards, OpenRewardContentOpensTheDetailOfCardsAndItems)
{
    world.AddReward(1, 1, 1001)->OpenRewardContent();
    world.AddReward(2, 2, 2001)->OpenRewardContent();
    world.AddReward(3, 3, 3001)->OpenRewardContent();
    world.AddReward(4, 4, 2)->OpenRewardContent();
    world.AddReward(5, 5, 1)->OpenRewardContent();
    world.AddReward(6, 7, 1)->OpenRewardContent();
    world.AddReward(7, 1, 1999)->OpenRewardContent();
    EXPECT_EQ(screens.calls, (std::vector<std::string> { "tap", "unit 1001", "tap", "skill 2001", "tap", "equip 3001", "tap", "item 2" }));
}

// A type without a member shows its number twice, as in 12(12), because its name falls back to the
// number.
TEST_F(Rewards, ToStringNamesIdTargetAndType)
{
    EXPECT_EQ(world.AddReward(7, 4, 2)->ToString(), "RewardData: reward_id 7, reward_target_id 2, reward_type 4(Item)");
    EXPECT_EQ(world.AddReward(8, 12, 3)->ToString(), "RewardData: reward_id 8, reward_target_id 3, reward_type 12(12)");
}

}
