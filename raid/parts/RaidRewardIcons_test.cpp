// The raid's reward picture and reward slot: the scale of each kind, the
// favourite icon alone, the rarity mark on request, nothing drawn before the
// redraw, the empty slot, and the count text.

#include "data/master/RewardData.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRankingRewardIconController.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/testing/RaidWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using Testing::RaidWorld;

// Builds a reward slot and its picture by hand inside a RaidWorld, wiring the references that both
// components draw through, so each test drives Setup directly.
class RaidRewardIconsTest : public ::testing::Test {
protected:
    RaidRewardIconsTest()
    {
        auto& root = world.engine.CreateObject("Slot");
        // Makes a named child under the given parent. The nesting matters: Normal and Favorite sit
        // under IconRoot, so switching a branch takes its images with it.
        auto part = [&](char const* name, platform::engine::SceneObject& parent) -> platform::engine::SceneObject& {
            auto& made = world.engine.CreateObject(name);
            made.SetParent(&parent);
            return made;
        };
        auto& slotObject = root;
        slot = &slotObject.AddComponent<RaidRankingRewardIconController>();
        slot->itemNameText = &part("ItemName", root).AddComponent<platform::ui::Text>();
        slot->itemCountText = &part("ItemCount", root).AddComponent<platform::ui::Text>();
        auto& pictureObject = part("Picture", root);
        picture = &pictureObject.AddComponent<RaidRewardIconController>();
        auto& iconRoot = part("IconRoot", pictureObject);
        auto& normal = part("Normal", iconRoot);
        auto& favorite = part("Favorite", iconRoot);
        picture->iconRoot = &iconRoot;
        picture->normalIcon = &normal;
        picture->favoriteIcon = &favorite;
        picture->iconBaseImage = &part("Base", iconRoot).AddComponent<platform::ui::Image>();
        picture->normalIconImage = &part("Image", normal).AddComponent<platform::ui::Image>();
        picture->normalIconRarityImage = &part("Rarity", normal).AddComponent<platform::ui::Image>();
        picture->normalIconFrameImage = &part("Frame", normal).AddComponent<platform::ui::Image>();
        picture->favoriteIconImage = &part("FavoriteImage", favorite).AddComponent<platform::ui::Image>();
        slot->rewardIconController = picture;
        world.Frames(1);
    }

    // Adds a reward row to the master table and returns it linked. The type goes in as its raw
    // number; the target stays 0 for tests that look only at the picture.
    std::shared_ptr<Data::RewardData> Reward(int type, int target = 0)
    {
        return world.AddLinked(world.Tables().RewardDatas,
            "{\"reward_id\":" + std::to_string(++lastId) + ",\"reward_type\":" + std::to_string(type) + ",\"reward_target_id\":" + std::to_string(target) + "}");
    }
    // Reads the object's own switch, not its parents', and counts an unset reference as inactive.
    static bool Active(platform::engine::Ref<platform::engine::SceneObject> const& object) { return object && object->ActiveSelf(); }

    RaidWorld world;
    RaidRankingRewardIconController* slot { nullptr };
    RaidRewardIconController* picture { nullptr };
    // Incremented before use, so the first reward gets id 101 and no two rewards in a test share
    // an id.
    int lastId = 100;
};

TEST_F(RaidRewardIconsTest, EachKindTakesItsScaleAndAFavouriteIconShowsAlone)
{
    struct Case {
        Data::RewardType type;
        float scale;
        bool favorite;
    };
    // Item and FreeChargeItem have no scale of their own and take the default of 1; Icon is the
    // one kind expected on the favourite branch.
    Case const cases[] = {
        { Data::RewardType::Unit, 0.95f, false },
        { Data::RewardType::Skill, 0.69f, false },
        { Data::RewardType::Equip, 0.88f, false },
        { Data::RewardType::EnhanceMaterial, 0.8f, false },
        { Data::RewardType::Item, 1.0f, false },
        { Data::RewardType::FreeChargeItem, 1.0f, false },
        { Data::RewardType::Icon, 1.0f, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The favourite branch returns before a scale is set, so the 1.0 expected for Icon is this
        // reset value and not one left by an earlier case.
        picture->normalIconImage->Object().GetTransform().SetLocalScale({ 1.0f, 1.0f, 1.0f });
        picture->Setup(Reward(static_cast<int>(c.type)), true, true);
        EXPECT_TRUE(Active(picture->iconRoot));
        EXPECT_EQ(Active(picture->favoriteIcon), c.favorite);
        EXPECT_EQ(Active(picture->normalIcon), !c.favorite);
        auto const scale = picture->normalIconImage->Object().GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale);
        EXPECT_FLOAT_EQ(scale.z, c.scale);
    }
}

TEST_F(RaidRewardIconsTest, ThePictureDrawsOnlyWhenAskedAndTheRarityMarkOnRequest)
{
    // Starts from a hidden root, so the check after the next Setup can tell a skipped redraw from
    // a finished one.
    picture->SetEmpty();
    picture->Setup(Reward(1), false, true);
    EXPECT_FALSE(Active(picture->iconRoot)) << "set up without a redraw: nothing drawn yet";
    picture->UpdateCell();
    EXPECT_TRUE(Active(picture->iconRoot));
    EXPECT_TRUE(picture->normalIconRarityImage->Object().ActiveSelf());
    // A second reward on the same picture: the flag from the earlier Setup is replaced, not kept.
    picture->Setup(Reward(1), true, false);
    EXPECT_FALSE(picture->normalIconRarityImage->Object().ActiveSelf()) << "the rarity mark off when asked";
    // A null reward with a redraw asked for stops right after SetEmpty, leaving all three objects
    // off.
    picture->Setup(nullptr, true, true);
    EXPECT_FALSE(Active(picture->iconRoot));
    EXPECT_FALSE(Active(picture->normalIcon));
    EXPECT_FALSE(Active(picture->favoriteIcon));
}

TEST_F(RaidRewardIconsTest, TheSlotShowsTheNameAndTheCountOrHidesWithoutAReward)
{
    world.AddLinked(world.Tables().ItemDatas, R"({"item_id":16,"name":"BP回復薬","type":1})");
    // Type 4 with target 16 leads to the item added above; the name check guards the later cases
    // against a broken link.
    auto reward = Reward(4, 16);
    ASSERT_EQ(reward->Name().value_or(""), "BP回復薬");
    struct Case {
        std::int32_t count;
        char const* text;
    };
    for (auto const& c : { Case { 40000, "x40,000" }, Case { 1234, "x1,234" }, Case { 1, "x1" } }) {
        slot->Setup(reward, c.count);
        EXPECT_TRUE(slot->Object().ActiveSelf());
        EXPECT_EQ(slot->itemNameText->GetText(), "BP回復薬");
        EXPECT_EQ(slot->itemCountText->GetText(), c.text);
        EXPECT_TRUE(Active(picture->iconRoot)) << "the slot redraws its picture";
        EXPECT_TRUE(picture->normalIconRarityImage->Object().ActiveSelf());
    }
    // With no reward the count of 3 is ignored and both texts are emptied, so nothing of the last
    // case remains in them.
    slot->Setup(nullptr, 3);
    EXPECT_FALSE(slot->Object().ActiveSelf());
    EXPECT_EQ(slot->itemNameText->GetText(), "");
    EXPECT_EQ(slot->itemCountText->GetText(), "");
}

}
}
