// The battle scene as it is built and set up: its geometry, the party, the
// auto-battle toggle, the help page, the field services (stay areas, field
// positions, the registry, the warning banner, the camera shake), the
// background's look, and the seams it installs while it lives.
#include "battle/BattleScene.h"

#include "battle/BattleDebugMenu.h"
#include "battle/BattleGeometry.h"
#include "battle/BattleManager.h"
#include "battle/BattleMenuDialogs.h"
#include "battle/BattlePauseInfo.h"
#include "battle/BattleStateSource.h"
#include "battle/BattleTimer.h"
#include "battle/testing/BattleWorld.h"
#include "data/DataElementUtil.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "foundation/BattleDebugLog.h"
#include "foundation/BattleManagerState.h"
#include "foundation/DebugLogWrapper.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/anim/Material.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/ui/Camera.h"
#include "platform/ui/SceneInputSwitch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/result/BattleOptionDialog.h"
#include "screens/result/ResultScreens.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using platform::engine::Vector3;
using Testing::BattleWorld;

// Each test gets a fresh world. Manager() dereferences world.battle without a check, so call it
// only after a load or start has succeeded; that is why the tests wrap those calls in ASSERT_TRUE,
// which ends the test on failure.
struct BattleSceneTest : ::testing::Test {
    BattleWorld world;
    BattleManager& Manager() { return *world.battle; }
};

// --- Geometry

bool Inside(platform::physics::BoxCollider const& area, Vector3 point)
{
    // The test is against the collider's box in world axes, with the faces counted as inside. A
    // collider without bounds contains no point, so the expectation fails instead of reading an
    // empty value.
    auto const bounds = area.WorldBounds();
    if (!bounds)
        return false;
    auto const min = bounds->Min();
    auto const max = bounds->Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z && point.z <= max.z;
}

// The point of a box farthest from any given point is one of its corners, so checking the eight
// corners covers the whole area. Unlike Inside, this needs a collider that has bounds.
float Farthest(platform::physics::BoxCollider const& area, Vector3 from)
{
    auto const bounds = *area.WorldBounds();
    float farthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the counter choose minimum or maximum for each axis: corner 5 is
        // binary 101 and gives the maximum x, the minimum y and the maximum z.
        Vector3 const point { corner & 1 ? bounds.Max().x : bounds.Min().x, corner & 2 ? bounds.Max().y : bounds.Min().y,
            corner & 4 ? bounds.Max().z : bounds.Min().z };
        auto const d = point - from;
        farthest = std::max(farthest, std::sqrt(Vector3::Dot(d, d)));
    }
    return farthest;
}

// Checks how the template's areas fit the constants in BattleGeometry. If an area is moved or
// resized in the template, or a reach is shortened, this is where the mismatch shows.
TEST_F(BattleSceneTest, TheFieldStandsWhereTheEnemiesAndTheHeroExpectIt)
{
    ASSERT_TRUE(world.LoadBattleScene());
    auto area = [](platform::engine::SceneObject* object) { return object->GetComponent<platform::physics::BoxCollider>(); };
    auto* front = area(BattleManager::EnemyFrontArea());
    auto* center = area(BattleManager::EnemyCenterArea());
    auto* back = area(BattleManager::EnemyBackArea());
    ASSERT_TRUE(front && center && back);
    EXPECT_EQ(BattleManager::EnemyFrontArea()->Tag(), "BattleFrontArea");
    EXPECT_EQ(BattleManager::EnemyCenterArea()->Tag(), "BattleCenterArea");
    EXPECT_EQ(BattleManager::EnemyBackArea()->Tag(), "BattleBackArea");
    EXPECT_TRUE(front->IsTrigger() && center->IsTrigger() && back->IsTrigger());

    // The camera's position stands for the hero's in the checks below: the reaches are measured
    // from it, and the hero's zone must surround it.
    auto const camera = BattleManager::MainCamera()->GetTransform().Position();
    EXPECT_LT(camera.z, BattleGeometry::DefencePlaneZ) << "the camera is in front of the defence plane";
    EXPECT_TRUE(Inside(*center, { 0.0f, 0.0f, -1.0f }));
    // The whole front area must lie within the sword's reach, whereas the centre and back areas
    // only have to lie within the longer checks' FieldReach.
    EXPECT_LE(Farthest(*front, camera), BattleGeometry::SwordReach);
    EXPECT_LE(Farthest(*center, camera), BattleGeometry::FieldReach);
    EXPECT_LE(Farthest(*back, camera), BattleGeometry::FieldReach);
    // Enemies walk from the root towards the camera.
    EXPECT_LT(BattleManager::EnemyMoveTarget()->GetTransform().Position().z, BattleManager::EnemyRoot()->GetTransform().Position().z);
    EXPECT_TRUE(Inside(*back, BattleManager::EnemyRoot()->GetTransform().Position())) << "bosses stop at the root";

    // The hero's zone is found by its tag among the scene's box colliders, so a template that
    // loses the tag fails at the assertion below.
    platform::engine::SceneObject* hero = nullptr;
    for (auto* object : world.engine.FindObjectsOfType<platform::physics::BoxCollider>()) {
        if (object->Object().Tag() == BattleGeometry::WardaneAreaTag)
            hero = &object->Object();
    }
    ASSERT_TRUE(hero) << "the hero's zone";
    // Nine points in the camera's own plane, up to 0.25 to either side and 0.5 up or down, must be
    // in the zone, so it has to leave room around the camera and not merely touch it.
    for (float x : { -0.25f, 0.0f, 0.25f })
        for (float y : { -0.5f, 0.0f, 0.5f })
            EXPECT_TRUE(Inside(*area(hero), camera + Vector3 { x, y, 0.0f })) << x << "," << y;
}

// --- Set-up

TEST_F(BattleSceneTest, AnEmptyDeckGivesAnEmptyParty)
{
    // The stored deck index counts from 0, so 2 picks the third deck. It names no members, and the
    // battle must still start, with neither party entries nor icons.
    world.User().DeckInfos = *Data::DataElementUtil::GetDataElements<Data::DeckInfo>(R"([{"no":1},{"no":2},{"no":3}])");
    world.preferences.SetInt(Data::User::DeckIndexKey, 2);
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    EXPECT_TRUE(BattleManager::BattlePartyInfo().empty());
    EXPECT_TRUE(Manager().unitIcons.empty());
}

// Unit 1001 carries the combine entry "1012:2005*1.8": beside unit 1012 it uses skill 2005 at rate
// 1.8, otherwise its own skill 2001 at 1.2. The two decks differ only in the second member, so the
// partner alone decides the outcome.
TEST_F(BattleSceneTest, AMemberTakesItsCombinedSkillOnlyWithItsPartner)
{
    auto& t = world.Tables();
    world.AddLinked(t.SkillDatas, R"({"skill_id":2001})");
    world.AddLinked(t.SkillDatas, R"({"skill_id":2005})");
    for (auto const* unit : { R"({"unit_id":1001})", R"({"unit_id":1012})", R"({"unit_id":1003})" })
        world.AddLinked(t.UnitDatas, unit);
    world.AddLinked(t.UnitRankDatas, R"({"unit_rank_id":10011,"unit_id":1001,"rank":1,"skill_id":2001,"skill_rate":1.2,"unit_combine_skill":"1012:2005*1.8"})");
    world.AddLinked(t.UnitRankDatas, R"({"unit_rank_id":10121,"unit_id":1012,"rank":1,"skill_id":2001})");
    world.AddLinked(t.UnitRankDatas, R"({"unit_rank_id":10031,"unit_id":1003,"rank":1,"skill_id":2001})");
    // Decks name their members by "tuid", not by unit id: a second member of 3 in the deck below
    // means the entry with tuid 3, which is unit 1003.
    world.User().UnitInfoList = *Data::DataElementUtil::GetDataElementList<Data::UnitInfo>(
        R"({"ls":[{"tuid":1,"uid":1001,"rk":1,"cnt":1},{"tuid":2,"uid":1012,"rk":1,"cnt":1},{"tuid":3,"uid":1003,"rk":1,"cnt":1}]})", "ls");
    world.User().DeckInfos = *Data::DataElementUtil::GetDataElements<Data::DeckInfo>(R"([{"no":1,"m1":1,"m2":2},{"no":2,"m1":1,"m2":3}])");
    // Comes after the master rows, the user's units and the decks are all in place, and before the
    // first battle reads them.
    Data::DataElementUtil::OnRegisteredAllDataLayzSetup();

    struct Case {
        std::int32_t deck;
        std::int32_t skill;
        float rate;
        bool partner;
    } const cases[] = { { 0, 2005, 1.8f, true }, { 1, 2001, 1.2f, false } };
    for (auto const& c : cases) {
        world.preferences.SetInt(Data::User::DeckIndexKey, c.deck);
        ASSERT_TRUE(world.Start(BattleWorld::TwoSections));
        auto const& party = BattleManager::BattlePartyInfo();
        ASSERT_EQ(party.size(), 2u) << "deck " << c.deck;
        ASSERT_TRUE(party[0].SkillData);
        EXPECT_EQ(party[0].SkillData->skill_id, c.skill) << "deck " << c.deck;
        EXPECT_EQ(party[0].SkillRate, c.rate) << "deck " << c.deck;
        EXPECT_EQ(party[0].SkillCombineTarget != nullptr, c.partner) << "deck " << c.deck;
        // Both cases run in one world, so the first battle is unloaded and given two frames to go
        // before the next one starts with the other deck.
        world.engine.UnloadScene(BattleScene::SceneName);
        world.Frames(2);
    }
}

// One row of the toggle test: the chapter played, whether its auto-battle choice is stored as on,
// and whether the toggle should be visible. The name appears in failure messages and in the
// generated test name.
struct ToggleCase {
    char const* name;
    std::int32_t chapter;
    bool stored;
    bool shown;
};

// Combines the scene fixture with gtest's parameter access, so each row below runs as a test of
// its own in its own world.
class AutoBattleToggle : public BattleSceneTest, public ::testing::WithParamInterface<ToggleCase> { };

TEST_P(AutoBattleToggle, ShowsOnClearedPlainChaptersWithTheStoredChoice)
{
    auto const& row = GetParam();
    // The profile lists chapters 101 and 104 as cleared. Being cleared is not enough on its own:
    // the cleared boss row still expects the toggle hidden.
    world.SetProfile(R"({"lv":3,"tutorial":1,"quest_chapter":[{"chid":101,"ctp":1,"qr":1},{"chid":104,"ctp":1,"qr":1}]})");
    if (row.stored)
        world.User().AddQuestChatperAutoBattleSettingList(row.chapter);
    ASSERT_TRUE(world.StartInBattle(row.chapter)) << row.name;
    auto* toggle = Manager().toggleAutoBattle.Get();
    EXPECT_EQ(toggle->Object().ActiveSelf(), row.shown) << row.name;
    EXPECT_EQ(toggle->IsOn(), row.stored) << row.name << ": the stored choice, shown or not";
    // Setting the toggle from the stored choice must not count as the player changing it, so the
    // log holds no score reset yet.
    EXPECT_EQ(world.log.Only("score reset"), std::vector<std::string> {}) << row.name << ": the set-up is no change";
    // Turning the toggle to the opposite value is a real change: it resets the combo exactly once
    // and switches auto battle, even in the rows where the toggle is hidden.
    toggle->SetIsOn(!row.stored);
    EXPECT_EQ(world.log.Only("score reset"), std::vector<std::string> { "score reset combo" }) << row.name;
    EXPECT_EQ(BattleManager::IsAutoBattle(), !row.stored) << row.name;
}

// gtest allows no spaces or commas in a parameterised test's name, so the row names pass through
// CaseName first.
INSTANTIATE_TEST_SUITE_P(Cases, AutoBattleToggle,
    ::testing::Values(ToggleCase { "cleared", BattleWorld::OneSection, false, true },
        ToggleCase { "cleared, stored on", BattleWorld::OneSection, true, true },
        ToggleCase { "not cleared, stored on", BattleWorld::TwoSections, true, false },
        ToggleCase { "cleared boss", BattleWorld::BossChapter, false, false }),
    [](auto const& info) { return Testing::CaseName(info.param.name); });

// The profile's "tutorial":0 marks the new player. While the page is open the timer is paused,
// input is off and the battle does not count as running; closing the page must undo all three.
TEST_F(BattleSceneTest, ANewPlayersBattleOpensTheHelpPagePaused)
{
    world.SetProfile(R"({"lv":1,"tutorial":0})");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    ASSERT_TRUE(world.RunUntil([] {
        auto* page = platform::engine::GameEngine()->FindFirstObjectOfType<Menu::WebViewDialog>();
        return page && page->IsOpened();
    }));
    EXPECT_TRUE(BattleTimer::IsPause());
    EXPECT_FALSE(Manager().eventSystem->IsEnabled());
    EXPECT_FALSE(BattleManager::IsStateInBattle());
    ASSERT_EQ(world.inspector.Tap("ButtonClose").result, platform::ui::UiInspector::TapResult::Tapped);
    // The page does not have to resume the battle in the same frame as the tap, so the test runs
    // on until the pause ends before it checks the rest.
    ASSERT_TRUE(world.RunUntil([] { return !BattleTimer::IsPause(); }));
    EXPECT_TRUE(Manager().eventSystem->IsEnabled());
    EXPECT_TRUE(BattleManager::IsStateInBattle());
}

// The limit of -30 seconds becomes 0, which hides the time counter and leaves a line in the log.
// The other figures arrive as given: 5000 remaining boss HP and a stamina bonus rate of 3 for a
// stamina use of 3. The name ends in "(1/1)", the current section and the number of sections.
TEST_F(BattleSceneTest, QuestStartFiguresAreTakenAndANegativeLimitIsNone)
{
    auto answer = std::make_shared<Net::QuestStartResponse>();
    answer->lmt_sec = -30;
    answer->rbhp = 5000;
    answer->SetUseStamina(3);
    ASSERT_TRUE(world.StartInBattle(BattleWorld::RaidChapter, answer));
    EXPECT_EQ(Manager().limitTime, 0);
    EXPECT_FALSE(Manager().goTimeCount->ActiveSelf());
    EXPECT_EQ(BattleManager::BossRemainHp(), 5000);
    EXPECT_EQ(BattleManager::StaminaBonusRate(), 3.0f);
    EXPECT_TRUE(world.engine.Log().Contains("negative time limit"));
    EXPECT_EQ(BattleManager::CurrentChapterName(), "討伐戦(1/1)");
}

// The pause flags belong to the game: a battle after one left paused starts running.
TEST_F(BattleSceneTest, TheLoadStartsUnpaused)
{
    // Pause(false) does pause: the argument is not an off switch, and Unpause is the call that
    // resumes. The pause is set before the scene exists, and the start must clear both the flag
    // and the time scale.
    BattleTimer::Pause(false);
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
}

// --- Field services

TEST(BattleStayArea, EachAttackPatternHasItsTag)
{
    // The index is the pattern's number. Pattern 1 stays in front, 6, 8 and 9 in the centre, 2 to
    // 5 and 7 at the back, while 0 and 10 have no area and give an empty tag. A new pattern needs
    // an entry here and a higher loop limit.
    std::vector<std::string> const expected { "", "BattleFrontArea", "BattleBackArea", "BattleBackArea", "BattleBackArea", "BattleBackArea",
        "BattleCenterArea", "BattleBackArea", "BattleCenterArea", "BattleCenterArea", "" };
    for (int pattern = 0; pattern <= 10; ++pattern)
        EXPECT_EQ(BattleManager::GetEnemyStayAreaTagName(static_cast<Data::EnemyAttackPattern>(pattern)), expected[static_cast<std::size_t>(pattern)])
            << pattern;
}

// A round trip: a field point is projected to the screen, then cast back onto the plane at the
// point's own z, and must land where it began. The points differ in x, y and z, so a swapped axis
// or a fixed plane would show.
TEST_F(BattleSceneTest, AScreenPointFindsItsFieldPointOnThePlane)
{
    ASSERT_TRUE(world.LoadBattleScene());
    auto* camera = BattleManager::MainCamera();
    for (Vector3 const point : { Vector3 { 0.0f, 0.0f, -4.5f }, Vector3 { 1.5f, 2.0f, -4.5f }, Vector3 { -2.0f, 0.5f, 1.0f } }) {
        auto const screen = camera->WorldToScreenPoint(point);
        auto const back = BattleManager::GetFieldWorldPositionOnPlane(screen, point.z);
        EXPECT_NEAR(back.x, point.x, 1e-3f);
        EXPECT_NEAR(back.y, point.y, 1e-3f);
        EXPECT_NEAR(back.z, point.z, 1e-3f);
    }
    // Looking sideways, the centre ray never meets a plane of constant z: its origin.
    camera->GetTransform().SetLocalEulerAngles({ 0.0f, 90.0f, 0.0f });
    // With the camera turned by 90 degrees the ray runs along x and its z does not change, so
    // there is no meeting point to return. The expected value is the origin of the same centre
    // ray.
    auto const ray = camera->ScreenPointToRay({ camera->PixelWidth() / 2, camera->PixelHeight() / 2 });
    auto const parallel = BattleManager::GetFieldWorldPositionOnPlane({ camera->PixelWidth() / 2, camera->PixelHeight() / 2, 0.0f }, -4.5f);
    EXPECT_NEAR(parallel.x, ray.origin.x, 1e-4f);
    EXPECT_NEAR(parallel.z, ray.origin.z, 1e-4f);
}

TEST_F(BattleSceneTest, TheRegistryKeepsEachEnemyAndBulletOnce)
{
    ASSERT_TRUE(world.LoadBattleScene());
    int things[3] {};
    // The registry is handed addresses of plain integers cast to the controller and bullet types.
    // That works only while it stores and compares the pointers without reading through them, and
    // the test runs no frame after adding them.
    auto* first = reinterpret_cast<EnemyController*>(&things[0]);
    auto* second = reinterpret_cast<EnemyController*>(&things[1]);
    auto* bullet = reinterpret_cast<EnemyBullet*>(&things[2]);
    BattleManager::AddEnemyController(first);
    BattleManager::AddEnemyController(first);
    BattleManager::AddEnemyController(second);
    BattleManager::AddEnemyBullet(bullet);
    BattleManager::AddEnemyBullet(bullet);
    EXPECT_EQ(BattleManager::EnemyList(), (std::vector<EnemyController*> { first, second }));
    EXPECT_EQ(BattleManager::EnemyBulletList().size(), 1u);
    BattleManager::RemoveEnemyController(first);
    // Removing an enemy that is no longer listed must do nothing; in particular the second enemy
    // has to stay.
    BattleManager::RemoveEnemyController(first);
    BattleManager::RemoveEnemyBullet(bullet);
    EXPECT_EQ(BattleManager::EnemyList(), (std::vector<EnemyController*> { second }));
    EXPECT_TRUE(BattleManager::EnemyBulletList().empty());
}

TEST_F(BattleSceneTest, TheWarningBannerBlinksWithItsAlarmUntilTheResult)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    auto& banner = Manager().warning->Object();
    BattleManager::OpenWarning();
    EXPECT_TRUE(banner.ActiveSelf());
    EXPECT_TRUE(platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).WasCalled("play", "Audio_Se_Warning"));
    // Clears the recorded calls so that the next check sees only what the second opening does. A
    // banner already on show must not start its alarm again.
    world.ClearSounds();
    BattleManager::OpenWarning();
    EXPECT_FALSE(platform::engine::GameService<platform::audio::AudioRecorder>(world.engine).WasCalled("play", "Audio_Se_Warning"))
        << "already shown";
    BattleManager::CloseWarning();
    EXPECT_FALSE(banner.ActiveSelf());
    // From the end of the quest on, opening the warning has no effect, so a late call cannot put
    // the banner over the result.
    BattleManager::OnQuestEnd(Net::QuestEndType::Retire);
    BattleManager::OpenWarning();
    EXPECT_FALSE(banner.ActiveSelf()) << "not during the result";
}

TEST_F(BattleSceneTest, TheCameraShakesAndComesBack)
{
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // The shake is read from the camera's parent, in local coordinates, so the camera's own offset
    // under it does not matter.
    auto& root = BattleManager::MainCamera()->Object().Parent()->GetTransform();
    auto const home = root.LocalPosition();
    BattleManager::OnShakeFieldCamera();
    // A shake may pass through its starting point in a given frame, so movement in any one of
    // three frames is enough. The depth, however, must stay exactly the same in each of them.
    bool moved = false;
    for (int frame = 0; frame < 3; ++frame) {
        world.Frames(1);
        auto const now = root.LocalPosition();
        moved = moved || now.x != home.x || now.y != home.y;
        EXPECT_EQ(now.z, home.z) << "no shake along z";
    }
    EXPECT_TRUE(moved);
    // With the three frames above, the shake has 13 frames in all to finish and return to the
    // start; a longer shake needs more frames here.
    world.Frames(10);
    EXPECT_NEAR(root.LocalPosition().x, home.x, 1e-5f);
    EXPECT_NEAR(root.LocalPosition().y, home.y, 1e-5f);
}

TEST_F(BattleSceneTest, UnitSkillsComeBackOnEveryIconAndEnemyCreationCanBeHeld)
{
    struct Icon : BattleUnitIconFlow::Icon {
        void OnRecoverySkillCount(int count) override { recovered += count; }
        int recovered = 0;
    };
    ASSERT_TRUE(world.LoadBattleScene());
    auto first = std::make_shared<Icon>();
    auto second = std::make_shared<Icon>();
    Manager().unitIcons = { first, second };
    BattleManager::OnRecoveryUnitSkillCount(2);
    EXPECT_EQ(first->recovered, 2);
    EXPECT_EQ(second->recovered, 2);
    // Holding, releasing and clearing are passed on to the section, whose log must show the three
    // calls in this order.
    BattleManager::SetPauseCreateEnemy(true);
    BattleManager::SetPauseCreateEnemy(false);
    BattleManager::SectionClear();
    EXPECT_EQ(world.log.Only("section"), (std::vector<std::string> { "section hold", "section release", "section end" }));
}

// --- The background, the debug label and the seams

TEST_F(BattleSceneTest, TheBackgroundSetsTheFogAndTheCamerasSky)
{
    // The background changes more than the model: the fog colour goes into the shared render
    // settings and the sky material onto the main camera's Skybox, so both are checked as well as
    // the child under the root.
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    ASSERT_EQ(Manager().goBgRoot->Children().size(), 1u) << "the chapter's model under the root";
    auto const fog = platform::engine::GameService<platform::render::RenderSettings>(world.engine).fogColor;
    EXPECT_NEAR(fog.r, 0.35f, 1e-6f);
    EXPECT_NEAR(fog.b, 0.5f, 1e-6f);
    auto* sky = BattleManager::MainCamera()->Object().GetComponent<platform::render::Skybox>();
    ASSERT_TRUE(sky && sky->material);
    EXPECT_EQ(sky->material->name, "Sky_Forest");
}

TEST_F(BattleSceneTest, AMissingBackgroundIsLoggedAndTheBattleGoesOn)
{
    // Chapter 130 is made up for this test, with one section and a model name that has no model
    // behind it. The start must still succeed, with the root left empty and the name in the log.
    world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":130,"name":"霧","chapter_type":1,"bg_asset_id":"Model_Bg_None"})");
    world.Add(world.Tables().QuestSectionDatas, R"({"section_id":9,"chapter_id":130})");
    ASSERT_TRUE(world.StartInBattle(130));
    EXPECT_TRUE(world.engine.Log().Contains("no background model 'Model_Bg_None'"));
    EXPECT_TRUE(Manager().goBgRoot->Children().empty());
}

// Asks the same questions before, during and after the battle. Without a scene the answers must be
// false and not an error, since code outside the battle may ask at any time.
TEST_F(BattleSceneTest, TheSeamsAnswerForTheSceneWhileItLives)
{
    EXPECT_FALSE(BattleManagerState::IsBattleManagerValid());
    EXPECT_FALSE(BattleStateSource::IsStateInBattle(world.engine));
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    EXPECT_TRUE(BattleManagerState::IsBattleManagerValid());
    EXPECT_TRUE(BattleStateSource::IsStateInBattle(world.engine));
    // A paused battle still has its manager but no longer counts as being in battle; the two seams
    // answer different questions.
    BattleTimer::Pause(false);
    EXPECT_FALSE(BattleStateSource::IsStateInBattle(world.engine)) << "paused";
    BattleTimer::Unpause();

    // The facade's text must arrive in the debug menu's label, which shows that the scene
    // connected the two.
    DebugLogWrapper::BattleLog("hit 120");
    EXPECT_EQ(BattleDebugMenu::Instance()->textLog->GetText(), "hit 120");

    world.engine.UnloadScene(BattleScene::SceneName);
    // The unloaded scene gets two frames to go before the test checks that the manager and the
    // state source are gone with it.
    world.Frames(2);
    EXPECT_FALSE(BattleManagerState::IsBattleManagerValid());
    EXPECT_EQ(world.engine.Services().Get<BattleStateSource>(), nullptr) << "registered only while the scene lives";
}

}
}

namespace Brenmar::Battle {
namespace {

// The real pause dialog over the battle, driven by taps: the button opens it
// with the chapter and the faces won; its close button and its background
// resume the battle; a confirmed retire ends the quest.
TEST_F(BattleSceneTest, ThePauseDialogWorksThroughTheTouchRouting)
{
    // The screens and the real dialogs are put in place before the battle starts, so that the
    // button opens the actual pause dialog.
    Menu::ResultScreens::Register(world.engine);
    world.engine.Services().Emplace<BattleResultDialogs, BattleMenuDialogs>();
    world.ScriptQuestEnd(R"("qexp":0)");
    ASSERT_TRUE(world.StartInBattle(BattleWorld::TwoSections));
    // Finishes the first section and wins a face so that the dialog has something to show: the
    // chapter name then reads "(2/2)" and the list holds one face. The wait lasts until the battle
    // is running again in the second section.
    world.section->Complete();
    auto face = std::make_shared<Data::DiceRollData>();
    face->rollType = 0;
    face->Setup();
    world.dice->Win(face);
    ASSERT_TRUE(world.RunUntil([&] { return Manager().BattleState == BattleState::InBattle; }));

    // Looks the dialog up anew each time. Every opening may be another object, so a pointer kept
    // from an earlier one could be stale.
    auto dialog = [&] { return world.engine.FindFirstObjectOfType<Menu::BattleOptionDialog>(); };
    // Taps by object name through the inspector, and on failure reports what blocked the tap, such
    // as a panel lying over the button.
    auto tap = [&](std::string_view name) {
        auto const outcome = world.inspector.Tap(name);
        EXPECT_EQ(outcome.result, platform::ui::UiInspector::TapResult::Tapped) << name << " " << outcome.blockedBy;
    };
    // Leaves the dialog open and the battle paused. The limit of 60 is there so that an animation
    // stuck at time scale 0 fails the test instead of hanging it.
    auto open = [&] {
        tap("ButtonOption");
        EXPECT_TRUE(world.RunUntil([&] { return dialog() && dialog()->IsOpened(); }, 60)) << "the pause dialog opens at time scale 0";
        EXPECT_TRUE(BattleTimer::IsPause());
    };
    auto closed = [&] { return world.RunUntil([&] { return !dialog(); }, 60); };

    open();
    EXPECT_EQ(dialog()->textCurrentChapterName->GetText(), "はじまり(2/2)");
    EXPECT_EQ(BattlePauseInfo().DiceRollDataList().size(), 1u);
    auto lines = world.engine.FindObjectsOfType<platform::ui::Text>();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto* text) { return text->GetText() == "HP回復"; })) << "the face won";
    tap("ButtonClose");
    ASSERT_TRUE(closed());
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_TRUE(Manager().eventSystem->IsEnabled());

    open();
    // The background's handler is called directly, not through a tap. It must resume the battle
    // like the close button, and must not end the quest.
    dialog()->OnBgButtonTapped();
    ASSERT_TRUE(closed());
    EXPECT_FALSE(BattleTimer::IsPause());
    EXPECT_FALSE(Manager().isQuestEnded);

    // Retiring takes two steps: the button only opens a question, and the quest ends once that is
    // answered with the positive button. Unlike the other two ways out, input is not switched on
    // again.
    open();
    tap("ButtonQuestRetire");
    ASSERT_TRUE(world.RunUntil([&] {
        auto* question = world.engine.FindFirstObjectOfType<Menu::MessageDialog>();
        return question && question->IsOpened();
    }, 60));
    tap("ButtonPositive");
    ASSERT_TRUE(closed());
    EXPECT_TRUE(Manager().isQuestEnded);
    EXPECT_FALSE(Manager().eventSystem->IsEnabled()) << "retired: input stays off";
    // The quest-end request goes out some steps later, so the test waits for the first posted
    // request and then looks in the latest one for the retire code 3 under "qrt".
    ASSERT_TRUE(world.StepUntil([&] { return !world.transport.Posted().empty(); }, 200));
    EXPECT_NE(world.transport.Posted().back().body.find(R"("qrt":3)"), std::string::npos);
}

}
}
