/*
 * Checks the unit and enemy detail screens, first through their static helpers with tables of
 * cases, then as real screens pushed over a plain base screen. The fixture brings the stack to
 * rest, registers both scenes and adds the unit and rank rows that the tests rely on. A screen
 * test starts a menu, steps until it is current, and reads its texts, sprites, colours and
 * transforms. Leaving is tested through the back path and, for a model that comes late, by a
 * direct Unload while the load is pending.
 */
#include "data/master/EnemyData.h"
#include "data/master/UnitData.h"
#include "data/player/UnitInfo.h"
#include "foundation/RecordJson.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInspector.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/ScreenViews.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/picturebook/EnemyInfoMenu.h"
#include "screens/picturebook/UnitInfoMenu.h"
#include "screens/picturebook/testing/FakePictureBookModel.h"
#include "ui/MenuBackController.h"
#include "ui/MenuLayout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Menu {
namespace {

using platform::ui::Sprite;
using platform::ui::UiInspector;

// Rarities count from one: rarity 2 of two pictures gives the second, and rarity 3 of the same two
// gives nothing. The upper limit of four does not depend on the list, which the five pictures
// show: R5 is there, yet rarity 5 picks none.
TEST(UnitInfoMenuRarity, OnlyRaritiesOneToFourWithAnEntryPickAPicture)
{
    std::vector<Sprite> const four { { "R1", 1, 1 }, { "R2", 1, 1 }, { "R3", 1, 1 }, { "R4", 1, 1 } };
    std::vector<Sprite> const two { { "R1", 1, 1 }, { "R2", 1, 1 } };
    std::vector<Sprite> const five { { "R1", 1, 1 }, { "R2", 1, 1 }, { "R3", 1, 1 }, { "R4", 1, 1 }, { "R5", 1, 1 } };
    struct Case {
        std::vector<Sprite> const* pictures;
        int rarity;
        std::optional<std::string> picked;
    };
    // An empty list, so that even the valid rarity 1 has no entry to pick.
    std::vector<Sprite> const none;
    for (auto const& [pictures, rarity, picked] : { Case { &four, 0, std::nullopt }, Case { &four, 1, "R1" }, Case { &four, 4, "R4" },
             Case { &four, 5, std::nullopt }, Case { &five, 5, std::nullopt }, Case { &none, 1, std::nullopt }, Case { &two, 3, std::nullopt }, Case { &two, 2, "R2" } }) {
        // An empty result is turned into nullopt, so a missing picture and a wrong one fail in the
        // same comparison.
        auto const found = UnitInfoMenu::RarityPicture(*pictures, rarity);
        EXPECT_EQ(found ? std::optional<std::string>(found->name) : std::nullopt, picked) << "rarity " << rarity << " of " << pictures->size();
    }
}

// 3 stays below the first separator and 2048 crosses it, giving 2,048. Zero and a negative count
// both return the detail unchanged, without the added line.
TEST(EnemyInfoMenuText, TheDefeatCountFollowsTheDetailWithThousandsSeparators)
{
    struct Case {
        int count;
        char const* text;
    };
    for (auto const& [count, text] : { Case { 3, "説明\n(撃破数:3体)" }, Case { 2048, "説明\n(撃破数:2,048体)" }, Case { 0, "説明" }, Case { -1, "説明" } })
        EXPECT_EQ(EnemyInfoMenu::DetailText("説明", count), text) << count;
}

// The screen the detail screens are pushed over.
class BaseMenu : public MenuBase {
public:
    // The fixture registers and starts the screen by this one constant, so the two names cannot
    // drift apart.
    static constexpr char const* ClassName = "BaseMenu";
};

// Gives each test a fresh world with one settled screen at the bottom of the stack, so that
// BackMenu has a screen to return to.
class DetailMenusTest : public ::testing::Test {
protected:
    DetailMenusTest()
    {
        world.engine.RegisterScene(BaseMenu::ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuLayout::Parts parts;
            MenuLayout::Build<BaseMenu>(e, parts);
        });
        world.controller->StartMenu(BaseMenu::ClassName, true, MenuTransition::None);
        // Lets the base screen finish opening; otherwise a test would push its own screen into a
        // transition still under way.
        EXPECT_TRUE(world.RunUntil([&] { return Current<BaseMenu>() && MenuController::IsUIEnable(); }));
        UnitInfoMenu::RegisterScene(world.engine);
        EnemyInfoMenu::RegisterScene(world.engine);
        // Unit 1 has a voice in the package; unit 2 has no rank row.
        world.Add(world.Tables().UnitDatas, R"({"unit_id":1,"name":"アレン","detail":"紹介","asset_id":"Unit_Standing_1","rarity":2})");
        // Rarity 9 is outside the range that picks a picture, and no rank row below names unit 2,
        // so this one row serves both fallbacks.
        world.Add(world.Tables().UnitDatas, R"({"unit_id":2,"name":"ミーナ","detail":"紹介2","rarity":9})");
        // The two ranks of unit 1 have different skill counts, 2 and 5, so the number on screen
        // tells which row was used.
        world.Add(world.Tables().UnitRankDatas, R"({"unit_rank_id":11,"unit_id":1,"rank":1,"skill_count":2})");
        world.Add(world.Tables().UnitRankDatas, R"({"unit_rank_id":12,"unit_id":1,"rank":3,"skill_count":5})");
    }

    // Builds the record from its JSON form: Owned(1, 3) reads {"tuid":7,"uid":1,"rk":3,"cnt":1}.
    // LazySetup follows, by which time the fixture's master rows are in the tables. The tuid is 7
    // for every record, so it does not tell two of them apart.
    std::shared_ptr<Data::UnitInfo> Owned(int unitId, int rank)
    {
        auto unit = std::make_shared<Data::UnitInfo>(Json::ReadText<Data::UnitInfo>(
            R"({"tuid":7,"uid":)" + std::to_string(unitId) + R"(,"rk":)" + std::to_string(rank) + R"(,"cnt":1})"));
        unit->LazySetup();
        return unit;
    }

    // Null when the current screen is of another type and also when there is none, since
    // dynamic_cast passes a null pointer through.
    template<typename T>
    T* Current() const
    {
        return dynamic_cast<T*>(world.controller->GetCurrentMenu());
    }

    // Being current is not enough, as the screen may still be in its transition; the wait also
    // needs the UI enabled, so that taps work. After a failed wait the result can be null, which
    // is why callers assert on it.
    template<typename T>
    T* OpenedAndSettled()
    {
        EXPECT_TRUE(world.RunUntil([&] { return Current<T>() && MenuController::IsUIEnable(); })) << "the screen opened";
        return Current<T>();
    }

    // Looks at the sounds playing now, not at the recorded history, so it turns false again once
    // the clip stops.
    bool VoicePlaying(std::string_view clip) const
    {
        for (auto const& sound : platform::audio::AudioRecorder::Playing(world.engine)) {
            if (sound.clip == clip)
                return true;
        }
        return false;
    }

    // A part that is not bound reads "(none)", which keeps it apart from a bound text that is
    // empty.
    static std::string Text(platform::engine::Ref<platform::ui::Text> const& text) { return text ? text->GetText() : "(none)"; }

    Testing::ScreensWorld world;
};

TEST_F(DetailMenusTest, AnOwnedUnitSpeaksOnceEnteredAgainOnTheButtonAndStopsOnLeaving)
{
    UnitInfoMenu::StartMenu(Owned(1, 3));
    auto* unit = OpenedAndSettled<UnitInfoMenu>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(Text(unit->textUnitName), "アレン");
    EXPECT_EQ(Text(unit->textUnitLevel), "3");
    EXPECT_EQ(Text(unit->textSkillCount), "5") << "the row of the record's rank";
    EXPECT_EQ(Text(unit->textSkillCountLabel), "使用\n回数");
    EXPECT_EQ(ScreenViews::SpriteOf(unit->imageRariyMark), "UnitInfo_RarityMark_2");
    EXPECT_EQ(ScreenViews::SpriteOf(unit->imageRarityBackGround), "UnitInfo_RarityBackGround_2");
    ASSERT_TRUE(world.RunUntil([&] { return VoicePlaying("Audio_Voice_Unit_1_200"); })) << "the voice at the end of entering";

    // The voice heard on entering is already in the history. Without this Clear, the check below
    // would pass even if the button did nothing.
    platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).Clear();
    EXPECT_EQ(world.inspector.Tap("ButtonVoicePlay").result, UiInspector::TapResult::Tapped);
    auto const& events = platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).Events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](auto const& event) { return event.clip == "Audio_Voice_Unit_1_200"; }))
        << "the button plays it again";

    // The page flips between the character information and the profile.
    ASSERT_TRUE(unit->goCharacterInfo && unit->goDescriptionInfo);
    EXPECT_TRUE(unit->goCharacterInfo->ActiveSelf());
    EXPECT_EQ(world.inspector.Tap("ButtonChangeDescription").result, UiInspector::TapResult::Tapped);
    EXPECT_FALSE(unit->goCharacterInfo->ActiveSelf());
    EXPECT_FALSE(unit->goCharacterInfoBaseLine->ActiveSelf());
    EXPECT_TRUE(unit->goDescriptionInfo->ActiveSelf());
    EXPECT_EQ(Text(unit->textDescription), "紹介");

    world.controller->BackMenu();
    // Waits until the screen is gone and the UI is enabled again, so the voice is checked after
    // leaving and not halfway through it.
    ASSERT_TRUE(world.RunUntil([&] { return !Current<UnitInfoMenu>() && MenuController::IsUIEnable(); }));
    EXPECT_FALSE(VoicePlaying("Audio_Voice_Unit_1_200")) << "leaving stops the voice";
}

TEST_F(DetailMenusTest, ANeverOwnedUnitIsASilentSilhouetteAtLevelOne)
{
    auto preview = std::make_shared<Data::UnitInfo>();
    // The fixture's first unit row is the one with a voice in the package, so the silence checked
    // below comes from the record being a template, not from a missing clip.
    preview->CreateTemplate(world.Tables().UnitDatas.front());
    bool unloaded = false;
    UnitInfoMenu::StartMenu(preview, {}, [&] { unloaded = true; });
    auto* unit = OpenedAndSettled<UnitInfoMenu>();
    ASSERT_NE(unit, nullptr);
    // Half a minute's worth is not needed: thirty frames after settling leave a wrongly started
    // voice room to show up before the checks.
    world.Frames(30);
    EXPECT_EQ(Text(unit->textUnitLevel), "1");
    ASSERT_NE(unit->imageUnitStanding.Get(), nullptr);
    EXPECT_EQ(unit->imageUnitStanding->GetColor(), (platform::engine::Color { 0.1f, 0.1f, 0.1f, 1.0f }));
    EXPECT_EQ(unit->audioClip, nullptr);
    // The tap itself goes through; the button is not blocked but has no clip to play.
    EXPECT_EQ(world.inspector.Tap("ButtonVoicePlay").result, UiInspector::TapResult::Tapped);
    EXPECT_FALSE(VoicePlaying("Audio_Voice_Unit_1_200")) << "a template is silent";

    // The zoom hides the header and the back bar; leaving it restores them and the scale.
    auto* header = MenuHeader::Instance();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(world.inspector.Tap("ButtonFocusUnitImage").result, UiInspector::TapResult::Tapped);
    EXPECT_FALSE(header->IsShown());
    EXPECT_FALSE(MenuBackController::Instance()->Object().ActiveSelf());
    ASSERT_NE(unit->sliderZoom.Get(), nullptr);
    // The slider's value is used directly as the picture's scale. It has to differ from 1 here, or
    // the return to scale 1 on leaving the zoom would prove nothing.
    unit->sliderZoom->SetValue(2.5f);
    EXPECT_EQ(unit->imageUnitStanding->Object().GetTransform().LocalScale().x, 2.5f);
    EXPECT_EQ(world.inspector.Tap("ButtonUnfocusUnitImage").result, UiInspector::TapResult::Tapped);
    EXPECT_TRUE(header->IsShown());
    EXPECT_TRUE(MenuBackController::Instance()->Object().ActiveSelf());
    EXPECT_EQ(unit->imageUnitStanding->Object().GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(unit->goInformation->ActiveSelf());

    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return !Current<UnitInfoMenu>() && MenuController::IsUIEnable(); }));
    // The callback given as the last argument of StartMenu has run by the time the screen is gone.
    EXPECT_TRUE(unloaded);
}

TEST_F(DetailMenusTest, AUnitWithoutItsRankRowShowsEmptySkillTexts)
{
    auto preview = std::make_shared<Data::UnitInfo>();
    // The last unit row is unit 2, the one without a rank row.
    preview->CreateTemplate(world.Tables().UnitDatas.back());
    UnitInfoMenu::StartMenu(preview);
    auto* unit = OpenedAndSettled<UnitInfoMenu>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(Text(unit->textUnitName), "ミーナ");
    // Each of the four must be bound and empty: a missing part would read "(none)" and fail.
    for (auto const* text : { &unit->textSkillCount, &unit->textSkillName, &unit->textSkillDescription, &unit->textSpecialAbility })
        EXPECT_EQ(Text(*text), "");
    // Rarity 9 has no picture: the template's stay.
    EXPECT_EQ(ScreenViews::SpriteOf(unit->imageRariyMark), "none");
}

TEST_F(DetailMenusTest, TheEnemyModelSitsAtItsPictureBookScaleAndPositionAndFadesIn)
{
    // The three values differ from each other and from a plain scale of 1 and position of 0, so a
    // swapped or ignored one is noticed. 1.5 must reach all three scale axes, 0.25 goes to x and
    // -0.5 to y, while z stays 0.
    Testing::FakePictureBookModel::Install(world.engine, "Model_Enemy_9001", 1.5f, 0.25f, -0.5f);
    auto enemy = world.Add(world.Tables().EnemyDatas, R"({"enemy_id":9001,"name":"スライム","detail":"説明","asset_id":"Enemy_9001"})");
    EnemyInfoMenu::StartMenu(enemy, 34);
    // Waits only for the screen to be current, not for the UI, because the model could otherwise
    // arrive and finish its short fade before the transparent state is read.
    ASSERT_TRUE(world.RunUntil([&] { return Current<EnemyInfoMenu>() != nullptr; }));
    auto* menu = Current<EnemyInfoMenu>();
    EXPECT_EQ(Text(menu->textName), "スライム");
    EXPECT_EQ(Text(menu->textDetail), "説明\n(撃破数:34体)");
    ASSERT_NE(menu->rawImageEnemyModelRenderer.Get(), nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return menu->Model() != nullptr; }));
    EXPECT_EQ(menu->rawImageEnemyModelRenderer->GetColor().a, 0.0f) << "transparent until the model is placed";
    auto const& transform = menu->Model()->GetTransform();
    EXPECT_EQ(transform.LocalScale(), (platform::engine::Vector3 { 1.5f, 1.5f, 1.5f }));
    EXPECT_EQ(transform.LocalPosition(), (platform::engine::Vector3 { 0.25f, -0.5f, 0.0f }));
    // Compares addresses: the parent has to be the very object bound as the model root.
    EXPECT_EQ(&menu->Model()->Parent()->GetTransform(), &menu->goEnemyModelRoot->GetTransform());
    // The fade lasts ModelFadeSeconds, 0.2. A step of 0.1 stops it partway, and 0.11 more makes
    // 0.21, just past the end, where the alpha must be exactly 1.
    world.engine.Step(0.1f);
    auto const half = menu->rawImageEnemyModelRenderer->GetColor().a;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    world.engine.Step(0.11f);
    EXPECT_EQ(menu->rawImageEnemyModelRenderer->GetColor().a, 1.0f);
}

TEST_F(DetailMenusTest, AModelWithoutPictureBookValuesIsShownAtScaleOneAndALateOneIsDropped)
{
    // Model_Bg_1 carries no picture-book values.
    auto plain = world.Add(world.Tables().EnemyDatas, R"({"enemy_id":1,"name":"背景","asset_id":"Bg_1"})");
    EnemyInfoMenu::StartMenu(plain, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Current<EnemyInfoMenu>() && Current<EnemyInfoMenu>()->Model(); }));
    auto* menu = Current<EnemyInfoMenu>();
    // The row has no detail and the count is 0, so no defeat line is added and the text stays
    // empty.
    EXPECT_EQ(Text(menu->textDetail), "");
    EXPECT_EQ(menu->Model()->GetTransform().LocalScale(), (platform::engine::Vector3 { 1.0f, 1.0f, 1.0f }));
    EXPECT_TRUE(world.engine.Log().Contains("has no picture-book scale and position"));
    // The model can be there before the screen has finished opening, so the test waits for the UI
    // before it goes back.
    ASSERT_TRUE(world.RunUntil([&] { return MenuController::IsUIEnable(); }));
    world.controller->BackMenu();
    ASSERT_TRUE(world.RunUntil([&] { return !Current<EnemyInfoMenu>() && MenuController::IsUIEnable(); }));

    // Opened and closed before its model comes: nothing is placed anywhere.
    auto late = world.Add(world.Tables().EnemyDatas, R"({"enemy_id":4001,"name":"スライム","asset_id":"Enemy_4001"})");
    // A Ref rather than a plain pointer, because the menu is destroyed below and the test then
    // checks that this has become empty.
    platform::engine::Ref<EnemyInfoMenu> opened;
    EnemyInfoMenu::StartMenu(late, 1, [&](MenuBase* loaded) { opened = dynamic_cast<EnemyInfoMenu*>(loaded); });
    ASSERT_TRUE(world.RunUntil([&] { return opened.Get() != nullptr; }));
    // Makes sure the load is still pending; with the model already there, the steps below would
    // not test a late arrival.
    ASSERT_TRUE(opened->IsModelLoading());
    // Called directly instead of BackMenu, so no transition gives the model time to arrive first.
    opened->Unload();
    world.Frames(10);
    EXPECT_FALSE(opened);
    EXPECT_EQ(world.engine.FindObjectByName("Model_Enemy_4001"), nullptr);
}

}
}
