/*
 * Checks what an image shows right after a sprite request and again once the loader has had frames
 * to answer. A table covers both request forms with loadable, empty and missing ids; separate
 * tests cover overtaken requests and an image destroyed while its load is under way. Each test
 * builds its own world, whose frames must be run before a deferred answer arrives.
 */
#include "screens/parts/ImageExtensions.h"

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

class ImageSpriteTest : public ::testing::Test {
protected:
    ImageSpriteTest()
        : image(world.engine.CreateObject<platform::ui::RectTransform>("Picture").AddComponent<platform::ui::Image>())
    {
    }

    // An image without a sprite reads as "(none)", which keeps it distinct from the store's
    // "UI_Empty" sprite.
    std::string Shown() const { return image.GetSprite() ? image.GetSprite()->name : "(none)"; }

    // Declared before the image reference because members initialise in declaration order, and the
    // constructor creates the image through this world's engine.
    Testing::ScreensWorld world;
    platform::ui::Image& image;
};

struct LoadCase {
    char const* name;
    bool activeForm;
    char const* assetId;
    // What the image shows right after the call, and once the loader has answered.
    char const* atOnce;
    char const* atEnd;
    bool activeAtEnd;
};

void PrintTo(LoadCase const& c, std::ostream* os) { *os << c.name; }

class ImageSpriteTable : public ImageSpriteTest, public ::testing::WithParamInterface<LoadCase> { };

TEST_P(ImageSpriteTable, TheImageEndsWithTheSpriteOrTheDefaultOfItsForm)
{
    auto const& row = GetParam();
    if (row.activeForm)
        ImageExtensions::UpdateActiveAndSpriteAsync(&image, AssetType::EnemyIcon, row.assetId);
    else
        ImageExtensions::UpdateSpriteAsync(&image, AssetType::EnemyIcon, row.assetId);
    // Checked before a frame runs, so an answer given within the call itself is told apart from
    // one that comes later.
    EXPECT_EQ(Shown(), row.atOnce);
    world.Frames(3);
    EXPECT_EQ(Shown(), row.atEnd);
    EXPECT_EQ(image.Object().ActiveSelf(), row.activeAtEnd);
}

// A missing id shows "(none)" at first in both forms because its failure comes only with the
// answer, while the plain form's empty and unsafe ids give "UI_Empty" within the call.
INSTANTIATE_TEST_SUITE_P(Cases, ImageSpriteTable,
    ::testing::Values(LoadCase { "loads", false, "Enemy_4001", "(none)", "Icon_Enemy_4001", true },
        LoadCase { "empty", false, "", "UI_Empty", "UI_Empty", true },
        LoadCase { "unsafe", false, "../Enemy_4001", "UI_Empty", "UI_Empty", true },
        LoadCase { "missing", false, "Enemy_9999", "(none)", "UI_Empty", true },
        LoadCase { "active_loads", true, "Enemy_4001", "(none)", "Icon_Enemy_4001", true },
        LoadCase { "active_empty", true, "", "(none)", "(none)", false },
        LoadCase { "active_missing", true, "Enemy_9999", "(none)", "(none)", false }),
    [](auto const& info) { return std::string(info.param.name); });

// A recycled cell asks for another record's picture while the first load
// is still on its way: the later request wins whichever answers last.
TEST_F(ImageSpriteTest, AnAnswerToAnOlderRequestIsDropped)
{
    ImageExtensions::UpdateSpriteAsync(&image, AssetType::EnemyIcon, "Enemy_4001");
    ImageExtensions::UpdateSpriteAsync(&image, AssetType::EnemyIcon, "");
    world.Frames(3);
    EXPECT_EQ(Shown(), "UI_Empty");

    // The same load is started again, now overtaken by a direct set, whose empty result must
    // survive the three frames.
    ImageExtensions::UpdateSpriteAsync(&image, AssetType::EnemyIcon, "Enemy_4001");
    ImageExtensions::SetSprite(&image, nullptr);
    world.Frames(3);
    EXPECT_EQ(Shown(), "(none)");
}

TEST_F(ImageSpriteTest, AnImageGoneBeforeTheAnswerIsSkipped)
{
    auto& other = world.engine.CreateObject<platform::ui::RectTransform>("Other").AddComponent<platform::ui::Image>();
    auto otherShows = [&] { return other.GetSprite() ? other.GetSprite()->name : "(none)"; };
    platform::engine::Ref<platform::ui::Image> gone(&image);
    ImageExtensions::UpdateSpriteAsync(&image, AssetType::EnemyIcon, "Enemy_4001");
    // Both images ask for one asset, so losing the first requester must not cost the second its
    // answer.
    ImageExtensions::UpdateSpriteAsync(&other, AssetType::EnemyIcon, "Enemy_4001");
    world.engine.Destroy(image.Object());
    world.Frames(3);
    EXPECT_FALSE(gone) << "the first image is gone";
    EXPECT_EQ(otherShows(), "Icon_Enemy_4001") << "the same sprite still reaches the image that is alive";

    ImageExtensions::UpdateSpriteAsync(nullptr, AssetType::EnemyIcon, "");
    world.Frames(3);
    EXPECT_EQ(otherShows(), "Icon_Enemy_4001") << "a request without an image shows nothing anywhere";
}

}
}
