#include "data/master/CostumeData.h"
#include "data/DB.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/TreasureBoxDropData.h"
#include "data/testing/MasterWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::Data::Testing::MasterWorld;

TEST(ItemData, SetsUpTypeAndTextAndNamesThePotions)
{
    MasterWorld world;
    struct Case {
        std::int32_t id;
        bool stamina, raidStamina;
    } const cases[] = { { 1, false, false }, { 2, true, false }, { 3, true, false }, { 4, true, false }, { 5, false, false }, { 16, false, true }, { 17, false, false } };
    for (auto const& c : cases) {
        // The four backslashes become two in the JSON and one in the read text, so detail arrives
        // as a backslash and an n. Setup turns that pair into the real line break expected below.
        auto item = world.Add(world.Tables().ItemDatas, "{\"item_id\":" + std::to_string(c.id) + ",\"detail\":\"a\\\\nb\",\"type\":1}");
        EXPECT_EQ(item->IsStaminaPortion(), c.stamina) << c.id;
        EXPECT_EQ(item->IsRaidStaminaPortion(), c.raidStamina) << c.id;
        EXPECT_EQ(item->Detail(), "a\nb");
        EXPECT_EQ(item->ItemType(), ItemTypes::Consumable);
    }
    auto potions = DB::GetStaminaRecoveryItemDatas();
    // Seven items were added, and ids 2, 3 and 4 are the ones that count.
    ASSERT_EQ(potions.size(), 3u);
    EXPECT_EQ(potions[0]->ItemId(), 2);
    ASSERT_EQ(DB::GetRaidStaminaRecoveryItemDatas().size(), 1u);
    EXPECT_EQ(DB::GetRecyclePointItemData()->ItemId(), 1);
}

TEST(ItemData, CostumeItemsLinkTheirCostumeUnderTheDataCheck)
{
    MasterWorld world;
    world.Add(world.Tables().CostumeDatas, R"({"cosid":2,"sort":2,"icon":"Costume_Icon_2"})");
    auto costumeItem = world.Add(world.Tables().ItemDatas, R"({"item_id":7,"type":2,"cosid":2})");
    // Its cosid names a costume that exists, so a null link can come only from the type.
    auto plain = world.Add(world.Tables().ItemDatas, R"({"item_id":2,"type":1,"cosid":2})");
    // No costume 9 is added, so this link has to fail.
    auto broken = world.Add(world.Tables().ItemDatas, R"({"item_id":8,"type":2,"cosid":9})");
    costumeItem->LazySetup();
    plain->LazySetup();
    // Asked before the broken item is linked, so the failure seen later can be put down to that
    // item alone.
    EXPECT_FALSE(world.LoadFailed());
    ASSERT_TRUE(costumeItem->CostumeData());
    EXPECT_EQ(costumeItem->CostumeData()->CostumeId(), 2);
    EXPECT_FALSE(plain->CostumeData()) << "only costume items link a costume";
    broken->LazySetup();
    EXPECT_TRUE(world.LoadFailed());
    // The look-up fails before the assignment, so the null set at the start of LazySetup stays.
    EXPECT_FALSE(broken->CostumeData());
    // Items 7 and 8: the list goes by type, so the item with the failed link is counted too.
    EXPECT_EQ(DB::GetCostumeItemDatas().size(), 2u);
}

TEST(TreasureBoxData, VfxIdReplacesEveryIcon)
{
    struct Case {
        char const* assetId;
        char const* vfx;
    } const cases[] = {
        { "TreasureBox_Icon_Gold", "TreasureBox_Vfx_Gold" },
        { "Icon_Box_Icon", "Vfx_Box_Vfx" },
        { "IconIcon", "VfxVfx" },
        { "TreasureBox_Gold", "TreasureBox_Gold" },
        { "", "" },
        { "icon", "icon" },
    };
    // The cases cover a repeated word, adjacent words, no match, empty text and lower case, which
    // is left as it is.
    for (auto const& c : cases) {
        TreasureBoxData box;
        box.asset_id = c.assetId;
        EXPECT_EQ(box.AssetVfxId(), c.vfx) << c.assetId;
    }
}

TEST(SmallMasters, LookUpsGiveTheFirstMatchingRowOrNone)
{
    MasterWorld world;
    auto& t = world.Tables();
    world.Add(t.TreasureBoxDatas, R"({"treasure_box_id":3,"name":"金の宝箱","cost":18,"cost_item_id":11,"time":10800,"asset_id":"TreasureBox_Icon_Gold","url":"/help"})");
    // Both drops name box 3 and differ in chapter, so the look-up by box id has to choose between
    // them.
    auto firstDrop = world.Add(t.TreasureBoxDropDatas, R"({"treasure_drop_id":1,"chapter_id":101,"treasure_box_id":3,"drop_rate":10})");
    world.Add(t.TreasureBoxDropDatas, R"({"treasure_drop_id":2,"chapter_id":102,"treasure_box_id":3,"drop_rate":10})");
    auto firstIcon = world.Add(t.FavoriteIconDatas, R"({"icon_id":4,"sort":1,"name":"盾騎士","asset_id":"FavoriteIcon_04"})");
    world.Add(t.FavoriteIconDatas, R"({"icon_id":4,"sort":2,"name":"copy"})");
    world.Add(t.ItemDatas, R"({"item_id":5,"name":"強化素材"})");

    auto box = DB::GetTreasureBoxData(3);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GemCost(), 18);
    EXPECT_EQ(box->CostItemId(), 11);
    EXPECT_EQ(box->Time(), 10800);
    EXPECT_EQ(box->AssetIconId(), "TreasureBox_Icon_Gold");
    // Compares pointers, so an equal copy or the second row would not pass.
    EXPECT_EQ(DB::GetTreasureBoxDropData(3), firstDrop);
    EXPECT_EQ(DB::GetIconData(4), firstIcon);
    EXPECT_FALSE(DB::GetIconData(5));
    EXPECT_FALSE(DB::GetTreasureBoxData(1));
    EXPECT_EQ(DB::GetEnahnceMaterialName(), "強化素材");
    EXPECT_FALSE(DB::GetRecyclePointItemData()) << "no item 1: none and a log line";
    EXPECT_TRUE(world.sink.Contains("no recycle-point item 1"));
}

}

namespace {

using namespace Brenmar::Data;

// Answers like the loader: the asset when it exists, else the default or, with the auto-default flag, the empty sprite.
class LoaderStandIn : public MasterSprites {
public:
    SpriteRef GetSprite(MasterAssetKind kind, std::optional<std::string> const& assetId, SpriteRef fallback, bool autoDefault) override
    {
        // Recorded before the answer is chosen, so requests for missing assets are counted as
        // well.
        asked.push_back({ kind, assetId.value_or("") });
        if (assetId && *assetId == "Costume_Icon_1")
            return std::make_shared<Sprite>(Sprite { *assetId });
        // A given default wins over the auto-default flag; with neither, the answer is null.
        return fallback ? fallback : (autoDefault ? empty : nullptr);
    }
    void GetSpriteAsync(MasterAssetKind kind, std::optional<std::string> const& assetId, platform::engine::Component*,
        std::function<void(SpriteRef)> done, SpriteRef fallback, bool autoDefault) override
    {
        // Answers at once through GetSprite, so the test can check the result right after the call
        // and the request is recorded once.
        done(GetSprite(kind, assetId, fallback, autoDefault));
    }
    void GetRigformAsync(std::optional<std::string> const& assetId, platform::engine::Component*, std::function<void(ModelRef)> done, ModelRef fallback) override
    {
        asked.push_back({ MasterAssetKind::CostumeRigform, assetId.value_or("") });
        done(fallback);
    }
    // Requests in the order they were made; a request without an id is stored with an empty
    // string.
    std::vector<std::pair<MasterAssetKind, std::string>> asked;
    SpriteRef empty = std::make_shared<Sprite>(Sprite { "Empty" });
};

TEST(CostumeData, HandsItsAssetIdsToTheLoader)
{
    platform::engine::Engine engine;
    // Registered under the MasterSprites interface, which is how the costume reaches it without
    // being handed a loader.
    auto& loader = engine.Services().Emplace<MasterSprites, LoaderStandIn>();
    auto costume = Brenmar::Json::ReadText<CostumeData>(R"({"cosid":1,"sort":3,"icon":"Costume_Icon_1","pt_icon":"Costume_Portrait_1","sp_asset":"Costume_Rigform_1"})");
    EXPECT_EQ(costume.SortNo(), 3);
    EXPECT_EQ(costume.GetIcon(nullptr, false)->name, "Costume_Icon_1");

    auto fallback = std::make_shared<Sprite>(Sprite { "Default" });
    costume.icon = "Costume_Icon_9";
    EXPECT_EQ(costume.GetIcon(fallback, false), fallback) << "a missing icon answers the default given";
    EXPECT_EQ(costume.GetIcon(nullptr, true), loader.empty) << "or the empty sprite with the auto-default flag";

    SpriteRef portrait;
    costume.GetPortraitIconAsync(nullptr, [&](SpriteRef sprite) { portrait = sprite; }, fallback, false);
    EXPECT_EQ(portrait, fallback);
    // The model handed over is the null fallback, so a flag is needed to show that the callback
    // ran.
    bool rigformDone = false;
    costume.GetRigformAsync(nullptr, [&](ModelRef) { rigformDone = true; }, nullptr);
    EXPECT_TRUE(rigformDone);
    // Three icon requests, one portrait and one rigform make five, which puts the last two at
    // indexes 3 and 4.
    ASSERT_EQ(loader.asked.size(), 5u);
    EXPECT_EQ(loader.asked[3], std::pair(MasterAssetKind::CostumePortrait, std::string("Costume_Portrait_1")));
    EXPECT_EQ(loader.asked[4], std::pair(MasterAssetKind::CostumeRigform, std::string("Costume_Rigform_1")));
}

}
