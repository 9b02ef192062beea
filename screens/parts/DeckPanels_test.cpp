/*
 * Tests the deck rows, the panel that lists them and the farm menu's rest fade in a simulated
 * ScreensWorld. The fixture gives the player two units and two decks, one of them empty. Row tests
 * read the icons and the list of opened screens; the fade test steps the engine's clock and
 * compares the cover's alpha at chosen moments.
 */
#include "data/player/DeckInfo.h"
#include "foundation/RecordJson.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/DeckInfoPanel.h"
#include "screens/parts/DeckSelectInfoPanel.h"
#include "screens/parts/FarmMenu.h"
#include "screens/parts/testing/ScreensWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

class DeckPanelsTest : public ::testing::Test {
protected:
    DeckPanelsTest()
    {
        // Unit ids 1 and 2 get tuids 11 and 12; decks refer to units by tuid, while the checks
        // compare unit ids.
        for (int id : { 1, 2 }) {
            auto const n = std::to_string(id);
            world.Add(world.Tables().UnitDatas, R"({"unit_id":)" + n + R"(,"icon_id":"Unit_Icon_)" + n + R"(","rarity":1})");
            world.Add(world.Tables().UnitRankDatas, R"({"unit_rank_id":)" + n + R"(,"unit_id":)" + n + R"(,"rank":2})");
            auto unit = std::make_shared<Data::UnitInfo>(
                Json::ReadText<Data::UnitInfo>(R"({"tuid":)" + std::to_string(10 + id) + R"(,"uid":)" + n + R"(,"rk":2,"cnt":1})"));
            unit->LazySetup();
            world.User().UnitInfoList.push_back(unit);
        }
        // Slots one and three hold tuids 12 and 11, and 0 marks an empty slot, so the expected
        // unit ids are 2, 1. The order is reversed from the unit list, to tell slot order from
        // list order.
        AddDeck(R"({"no":1,"m1":12,"m2":0,"m3":11,"m4":0})");
        AddDeck(R"({"no":2})");
        parent = &world.engine.CreateObject("Panels");
    }

    void AddDeck(std::string_view json)
    {
        world.User().DeckInfos.push_back(std::make_shared<Data::DeckInfo>(Json::ReadText<Data::DeckInfo>(json)));
    }

    static std::vector<std::int32_t> UnitIds(DeckInfoPanel const& row)
    {
        std::vector<std::int32_t> ids;
        // An icon that is gone or has no owned card counts as -1, which no unit here uses, so the
        // comparison fails instead of skipping it.
        for (auto const& icon : row.cardUnitIcons)
            ids.push_back(icon && icon->OwnedInfo ? icon->OwnedInfo->UnitId() : -1);
        return ids;
    }

    Testing::ScreensWorld world;
    platform::engine::SceneObject* parent { nullptr };
};

TEST_F(DeckPanelsTest, TheSelectPanelLaysOutARowPerDeckOnceAndItsRowsHaveNoAction)
{
    auto* panel = DeckSelectInfoPanel::Create(world.engine, parent);
    ASSERT_NE(panel, nullptr);
    panel->Setup();
    ASSERT_EQ(panel->decks.size(), 2u);
    // Deck order, slot order, empty slots skipped; a deck without units has no icons.
    EXPECT_EQ(UnitIds(*panel->decks[0]), (std::vector<std::int32_t> { 2, 1 }));
    EXPECT_TRUE(panel->decks[1]->cardUnitIcons.empty());
    auto* icon = panel->decks[0]->cardUnitIcons[0].Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isShowRank);

    // A long press opens the unit's detail.
    icon->OnIconPressed();
    // The 2 is the unit id behind tuid 12, the card in the first slot.
    EXPECT_EQ(world.opened, (std::vector<std::string> { "UnitInfoMenu:2:own" }));

    // The deck is added after the first set-up, so a second layout would show up as more than two
    // rows.
    AddDeck(R"({"no":3,"m1":11})");
    panel->Setup();
    EXPECT_EQ(panel->decks.size(), 2u) << "a second set-up adds no rows";
    // Counts the components under the parent too, which would catch a row that was created but not
    // listed in decks.
    EXPECT_EQ(parent->GetComponentsInChildren<DeckInfoPanel>().size(), 2u);

    // Without an action the detail button does nothing.
    world.opened.clear();
    panel->decks[0]->OnDetailButtonTapped();
    EXPECT_TRUE(world.opened.empty());
}

TEST_F(DeckPanelsTest, ARowsDetailButtonRunsItsAction)
{
    // On the screen, so the tap goes through the touch routing.
    auto* row = DeckInfoPanel::Create(world.engine, world.controller->goOverlayMenuRoot.Get());
    ASSERT_NE(row, nullptr);
    int selected = 0;
    // Setup returns the row itself, which lets callers chain it after Create.
    EXPECT_EQ(row->Setup(world.User().DeckInfos[0], [&] { ++selected; }), row);
    world.Frames(2);
    EXPECT_EQ(world.inspector.Tap("ButtonDetail").result, UiInspector::TapResult::Tapped);
    EXPECT_EQ(selected, 1);
}

TEST_F(DeckPanelsTest, RestingCoversTheScreenForTwoSecondsThenUncoversItInHalfASecond)
{
    FarmMenu::RegisterScene(world.engine);
    FarmMenu::StartMenu(MenuTransition::None);
    // Waits for the UI to be enabled as well as for the menu, since the next steps tap its button.
    ASSERT_TRUE(world.RunUntil([&] { return dynamic_cast<FarmMenu*>(world.controller->GetCurrentMenu()) && MenuController::IsUIEnable(); }));
    auto* farm = dynamic_cast<FarmMenu*>(world.controller->GetCurrentMenu());
    auto* fade = world.controller->canvasFadeScreen.Get();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Alpha(), 0.0f);

    EXPECT_EQ(world.inspector.Tap("ButtonRest").result, UiInspector::TapResult::Tapped);
    EXPECT_TRUE(farm->IsResting());
    // Halfway through the two-second cover, so the alpha must lie strictly between 0 and 1.
    world.engine.Step(1.0f);
    EXPECT_GT(fade->Alpha(), 0.0f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    // A second tap meanwhile starts nothing: the cover still ends at 2 s.
    farm->OnRestButtonTapped();
    // Now at 1.95 s, just short of full cover; the next 0.1 s passes the 2 s mark. Had the second
    // tap restarted the fade, the cover would not be full by then.
    world.engine.Step(0.95f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    world.engine.Step(0.1f);
    EXPECT_EQ(fade->Alpha(), 1.0f) << "covered after 2 s";
    world.engine.Step(0.25f);
    EXPECT_GT(fade->Alpha(), 0.0f);
    EXPECT_LT(fade->Alpha(), 1.0f);
    // Together with the 0.25 s before, this makes 0.55 s, just past the half second of uncovering,
    // after which the resting flag must be down again.
    world.engine.Step(0.3f);
    EXPECT_EQ(fade->Alpha(), 0.0f) << "uncovered half a second later";
    EXPECT_FALSE(farm->IsResting());
}

}
}
