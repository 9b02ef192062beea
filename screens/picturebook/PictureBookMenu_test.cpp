#include "screens/picturebook/PictureBookMenu.h"

#include "data/master/EnemyData.h"
#include "data/master/UnitData.h"
#include "data/player/UnitInfo.h"
#include "foundation/RecordJson.h"
#include "foundation/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageEffect.h"
#include "platform/ui/UiInspector.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/picturebook/PictureBookCharacterIcon.h"
#include "ui/MenuLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

// A screen pushed over the book and left again, as a detail screen is.
class DetailStandIn : public MenuBase {
public:
    static constexpr char const* ClassName = "DetailStandIn";
};

class PictureBookMenuTest : public ::testing::Test {
protected:
    PictureBookMenuTest()
    {
        PictureBookMenu::RegisterScene(world.engine);
        world.engine.RegisterScene(DetailStandIn::ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuLayout::Parts parts;
            MenuLayout::Build<DetailStandIn>(e, parts);
        });
        // Units: id, rarity, in the book.
        struct Unit {
            int id;
            int rarity;
            int book;
        };
        for (auto const& unit : { Unit { 1, 1, 1 }, Unit { 2, 4, 1 }, Unit { 3, 4, 1 }, Unit { 4, 2, 0 }, Unit { 5, 2, 1 } }) {
            auto const n = std::to_string(unit.id);
            world.Add(world.Tables().UnitDatas, R"({"unit_id":)" + n + R"(,"name":"U)" + n + R"(","icon_id":"Unit_Icon_)" + n + R"(","rarity":)"
                    + std::to_string(unit.rarity) + R"(,"is_picturebooks":)" + std::to_string(unit.book) + "}");
            world.Add(world.Tables().UnitRankDatas, R"({"unit_rank_id":)" + n + R"(0,"unit_id":)" + n + R"(,"rank":1})");
        }
        // Owned: 1 only as a card with duplicates, 2 and 3 once each; 5 never.
        Own(1, 3);
        Own(2, 1);
        Own(3, 1);
        // Enemies: id, sort, in the book.
        for (auto const& enemy : { std::array { 4001, 3, 1 }, std::array { 4002, 1, 1 }, std::array { 4003, 2, 1 }, std::array { 4004, 4, 0 } }) {
            auto const n = std::to_string(enemy[0]);
            world.Add(world.Tables().EnemyDatas, R"({"enemy_id":)" + n + R"(,"name":"E)" + n + R"(","asset_id":"Enemy_)" + n + R"(","sort":)"
                    + std::to_string(enemy[1]) + R"(,"is_picturebooks":)" + std::to_string(enemy[2]) + "}");
        }
    }

    void Own(int unitId, int count)
    {
        auto unit = std::make_shared<Data::UnitInfo>(Json::ReadText<Data::UnitInfo>(
            R"({"tuid":)" + std::to_string(100 + unitId) + R"(,"uid":)" + std::to_string(unitId) + R"(,"rk":1,"cnt":)" + std::to_string(count) + "}"));
        unit->LazySetup();
        world.User().UnitInfoList.push_back(unit);
    }

    // Defeat counts for 4001 (34) and, unknown to the master, 9999; none for 4002, 4003.
    static std::string Counts() { return Data::Testing::PlayerWorld::Answer(R"("ls":[{"eid":4001,"cnt":34},{"eid":9999,"cnt":2}])"); }

    void Open(bool showUnits, int answerPolls = 1)
    {
        auto reply = platform::http::FakeReply::Ok(Counts());
        reply.polls = answerPolls;
        world.transport.Script(std::move(reply));
        PictureBookMenu::StartMenu(showUnits, MenuTransition::None);
        ASSERT_TRUE(world.RunUntil([&] { return Book() && Book()->IsPrepared() && MenuController::IsUIEnable(); })) << "the book opened";
    }

    PictureBookMenu* Book() const { return dynamic_cast<PictureBookMenu*>(world.controller->GetCurrentMenu()); }

    // Each icon as "name effect/colour" of its icon effect, with the base's when it differs.
    static std::vector<std::string> Shown(std::vector<platform::engine::Ref<PictureBookCharacterIcon>> const& icons)
    {
        std::vector<std::string> shown;
        for (auto const& ref : icons) {
            auto* icon = ref.Get();
            auto* effect = icon ? icon->effectIcon.Get() : nullptr;
            auto* base = icon ? icon->effectBase.Get() : nullptr;
            if (!effect || !base)
                continue;
            std::string line = icon->Object().Name() + " " + TextFormat::Shortest(effect->EffectFactor()) + "/"
                + TextFormat::Shortest(effect->ColorFactor());
            if (base->EffectFactor() != effect->EffectFactor() || base->ColorFactor() != effect->ColorFactor())
                line += " base differs";
            shown.push_back(line);
        }
        return shown;
    }

    Testing::ScreensWorld world;
};

TEST_F(PictureBookMenuTest, TheUnitGridShowsTheBookByRarityAndIdAndOpensOwnOrTemplateRecords)
{
    Open(true);
    auto* book = Book();
    ASSERT_NE(book, nullptr);
    // 4 is not in the book; 5 was never owned; 1 owned as a card with duplicates is in colour.
    EXPECT_EQ(Shown(book->cardUnitIcons), (std::vector<std::string> { "Icon_3 0/0", "Icon_2 0/0", "Icon_5 1/0.6", "Icon_1 0/0" }));
    EXPECT_FALSE(book->IsEnemyListBuilt()) << "the enemy grid waits until it is shown";

    struct Case {
        char const* icon;
        char const* opened;
    };
    for (auto const& [icon, opened] : { Case { "Icon_5", "UnitInfoMenu:5:preview" }, Case { "Icon_1", "UnitInfoMenu:1:own" } }) {
        world.opened.clear();
        world.ClearSounds();
        EXPECT_EQ(world.inspector.Tap(icon).result, UiInspector::TapResult::Tapped) << icon;
        EXPECT_EQ(world.opened, (std::vector<std::string> { opened })) << icon;
        EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap")) << icon;
    }
    EXPECT_EQ(world.transport.Posted().size(), 1u);
}

// Opened on the enemy grid with the counts coming late, the grid waits for
// them instead of staying grey for the visit.
TEST_F(PictureBookMenuTest, TheEnemyGridBuiltOnceTheCountsCameColoursOnlyTheDefeated)
{
    auto reply = platform::http::FakeReply::Ok(Counts());
    reply.polls = 30;
    world.transport.Script(std::move(reply));
    PictureBookMenu::StartMenu(false, MenuTransition::None);
    ASSERT_TRUE(world.RunUntil([&] { return Book() != nullptr; }));
    world.Frames(10);
    ASSERT_FALSE(Book()->IsPrepared()) << "the counts are still on their way";
    EXPECT_FALSE(Book()->IsEnemyListBuilt());
    ASSERT_TRUE(world.RunUntil([&] { return Book()->IsPrepared() && MenuController::IsUIEnable(); }));

    auto* book = Book();
    // By sort; 4004 is not in the book; the entry for an unknown enemy is ignored.
    EXPECT_EQ(Shown(book->cardEnemyIcons), (std::vector<std::string> { "Icon_4002 1/0.6", "Icon_4003 1/0.6", "Icon_4001 0/0" }));
    EXPECT_FALSE(book->IsUnitListBuilt());

    world.opened.clear();
    world.ClearSounds();
    EXPECT_EQ(world.inspector.Tap("Icon_4002").result, UiInspector::TapResult::Tapped);
    EXPECT_TRUE(world.opened.empty()) << "a grey enemy opens nothing";
    EXPECT_FALSE(world.SoundPlayed("Audio_Se_Tap")) << "and stays silent";
    EXPECT_EQ(world.inspector.Tap("Icon_4001").result, UiInspector::TapResult::Tapped);
    EXPECT_EQ(world.opened, (std::vector<std::string> { "EnemyInfoMenu:4001:34" }));

    // The tabs: the shown one is not interactable and drawn last; each grid is built once.
    ASSERT_NE(book->buttonShowUnitList.Get(), nullptr);
    EXPECT_FALSE(book->buttonShowEnemyList->Interactable());
    EXPECT_EQ(world.inspector.Tap("ButtonShowUnitList").result, UiInspector::TapResult::Tapped);
    EXPECT_TRUE(book->IsUnitListBuilt());
    EXPECT_FALSE(book->buttonShowUnitList->Interactable());
    EXPECT_TRUE(book->buttonShowEnemyList->Interactable());
    auto& tab = book->buttonShowUnitList->Object();
    EXPECT_EQ(tab.SiblingIndex(), tab.Parent()->Children().size() - 1);
    EXPECT_EQ(world.inspector.Tap("ButtonShowEnemyList").result, UiInspector::TapResult::Tapped);
    EXPECT_EQ(book->cardEnemyIcons.size(), 3u);
    EXPECT_EQ(book->cardUnitIcons.size(), 4u);
    // Back from a screen pushed over it, the book asks nothing again.
    world.controller->StartMenu(DetailStandIn::ClassName, false, MenuTransition::None);
    ASSERT_TRUE(world.RunUntil([&] { return !Book() && MenuController::IsUIEnable(); }));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return Book() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(Book(), book);
    EXPECT_EQ(world.transport.Posted().size(), 1u) << "one count request per opening";
}

// A broken answer goes to the standard error dialog; every enemy shows grey
// and the grid is still built whole.
TEST_F(PictureBookMenuTest, WithoutTheCountsEveryEnemyIsGrey)
{
    world.transport.Script(platform::http::FakeReply::Ok("{broken"));
    PictureBookMenu::StartMenu(false, MenuTransition::None);
    ASSERT_TRUE(world.RunUntil([&] { return Book() && Book()->IsPrepared(); }, 300)) << "the preparation ended";
    EXPECT_EQ(Book()->slayListResponse, nullptr);
    EXPECT_EQ(Shown(Book()->cardEnemyIcons), (std::vector<std::string> { "Icon_4002 1/0.6", "Icon_4003 1/0.6", "Icon_4001 1/0.6" }));
    EXPECT_TRUE(world.engine.Log().Contains("no defeat counts"));
}

}
}
