/*
 * Checks the data store from the outside, through its static calls, against small tables written
 * as JSON in each test. Most tests use a fixture that supplies an engine, a store and a log sink;
 * they fill the store by loading tables or by setting its fields, then compare what the look-ups
 * answer. The last test builds its own engine without a store, to pin down the defaults given then
 * and the moment a store arrives. Several tests depend on the order of their steps, because
 * caches, clocks and tables carry over from one check to the next.
 */
#include "data/DB.h"

#include "data/master/EquipData.h"
#include "data/LoginState.h"
#include "data/master/QuestChapterData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/testing/MasterTestFixture.h"
#include "foundation/EditorAssets.h"
#include "platform/core/Settings.h"
#include "platform/device/StorePage.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::DateTime;
using Brenmar::Data::Testing::Answer;
using Brenmar::Data::Testing::MasterTest;

// The fixture brings the store as db, the engine, the log sink, Load for the JSON tables and the
// registry; nothing is added here.
class DBTest : public MasterTest { };

// Covers a repeated id, an id in no row, a negative id and a table that has no matching row.
TEST_F(DBTest, LookUpsTakeTheFirstRowAndGiveNullForAMissingId)
{
    // The units name ability 1 and the last table supplies it, so no unit points at a missing row
    // and the closing check can expect no load error.
    Load({
        { "UnitMst", Answer(R"([{"unit_id":5,"name":"first","ability_id":1},{"unit_id":5,"name":"second","ability_id":1},{"unit_id":6,"ability_id":1}])") },
        { "SkillMst", Answer(R"([{"skill_id":9,"name":"a"},{"skill_id":9,"name":"b"}])") },
        { "ChapterMst", Answer(R"([{"chapter_id":100,"name":"tutorial"},{"chapter_id":101}])") },
        { "SpecialAbilityMst", Answer(R"([{"special_ability_id":1}])") },
    });
    ASSERT_TRUE(DB::GetUnitData(5));
    EXPECT_EQ(DB::GetUnitData(5)->name, "first");
    EXPECT_EQ(DB::GetSkillData(9)->name, "a");
    EXPECT_EQ(DB::GetUnitData(7), nullptr);
    EXPECT_EQ(DB::GetUnitData(-1), nullptr);
    EXPECT_EQ(DB::GetEquipData(1), nullptr);
    EXPECT_EQ(DB::GetQuestChapterTutorialData()->name, "tutorial");
    // Counts are of rows, not of distinct ids: three units although two share id 5, and two skills
    // although both are id 9.
    EXPECT_EQ(DB::GetUnitMaxCount(), 3);
    EXPECT_EQ(DB::GetSkillMaxCount(), 2);
    EXPECT_EQ(DB::GetEquipMaxCount(), 0);
    // Asking for an id that is not there is an ordinary null answer and does not mark the load as
    // failed.
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
}

// The look-ups answer from an index; it must follow the table through every
// way the table changes and keep the first-row rule.
TEST_F(DBTest, IdLookUpsFollowTheTableThroughRefillGrowthAndRelease)
{
    // A missing unit becomes the text "none", so one map of id to name can hold hits and misses
    // alike.
    auto name = [](std::int32_t id) {
        auto unit = DB::GetUnitData(id);
        return unit ? unit->name : std::string("none");
    };
    // The stage name goes into the failure message, since the same ids are checked again after
    // each change.
    auto expect = [&](std::string const& when, std::map<std::int32_t, std::string> const& cases) {
        for (auto const& [id, want] : cases)
            EXPECT_EQ(name(id), want) << when << ", unit " << id;
    };
    // Id 0 is an ordinary id with its own row, while -5 has none.
    Load({ { "UnitMst", Answer(R"([{"unit_id":5,"name":"a"},{"unit_id":6,"name":"b"},{"unit_id":5,"name":"c"},{"unit_id":0,"name":"zero"}])") } });
    expect("loaded", { { 5, "a" }, { 6, "b" }, { 0, "zero" }, { 7, "none" }, { -5, "none" } });

    // A stale index would show here: it would still find unit 6 and would answer "a" for unit 5.
    // Id 7 comes twice, so "d" has to win over "f".
    Load({ { "UnitMst", Answer(R"([{"unit_id":7,"name":"d"},{"unit_id":5,"name":"e"},{"unit_id":7,"name":"f"}])") } });
    expect("refilled", { { 5, "e" }, { 7, "d" }, { 6, "none" } });

    // From here the test changes the table directly, with no call that tells the index about it.
    auto& units = db.tables.UnitDatas;
    auto row = [](std::int32_t id, std::string text) {
        auto unit = std::make_shared<UnitData>();
        unit->unit_id = id;
        unit->name = std::move(text);
        return unit;
    };
    // Room is reserved first so that the two additions do not move the buffer; the growth then
    // shows in the size and not in the address of the rows.
    units.reserve(units.size() + 2);
    units.push_back(row(8, "g"));
    // A null row must be passed over when rows are searched or indexed.
    units.push_back(nullptr);
    expect("grown in place", { { 8, "g" }, { 7, "d" } });
    // The rows were d(7), e(5), f(7), g(8) and a null. With the first gone, id 7 has to fall to
    // "f", which until now was hidden behind "d".
    units.erase(units.begin());
    expect("first row removed", { { 7, "f" }, { 5, "e" } });
    // Neither size nor buffer changes this time. Row 0 was e(5), so id 5 has to vanish although
    // the table looks the same from outside.
    units[0] = row(9, "h");
    expect("row replaced in place", { { 5, "none" }, { 7, "f" } });

    db.OnReleaseAllDatas();
    expect("released", { { 5, "none" }, { 7, "none" }, { 8, "none" } });
}

// One load with three kinds of bad text beside one good table, to show that a failure stays within
// its own table.
TEST_F(DBTest, ATableThatDoesNotReadStaysEmptyAndTheOthersLoad)
{
    // The unit id is a string where a number is needed, the equipment id is above the 32-bit
    // maximum of 2147483647, and the enemy text is not JSON at all. Only the skill table can be
    // read.
    Load({
        { "UnitMst", Answer(R"([{"unit_id":"1001"}])") },
        { "EquipmentMst", Answer(R"([{"equip_id":99999999999}])") },
        { "SkillMst", Answer(R"([{"skill_id":2001}])") },
        { "EnemyMst", "{ not json" },
    });
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());
    EXPECT_TRUE(DB::UnitDatas().empty());
    EXPECT_TRUE(DB::EquipDatas().empty());
    EXPECT_TRUE(DB::EnemyDatas().empty());
    ASSERT_EQ(DB::SkillDatas().size(), 1u);
    // The failing table's API name has to reach the log, as that is what tells which text was bad.
    EXPECT_TRUE(sink.Contains("UnitMst"));
}

TEST_F(DBTest, ReleaseEmptiesTablesAndRegistryButHeldRowsStayValid)
{
    Load({ { "SkillMst", Answer(R"([{"skill_id":1,"name":"kept"}])") } });
    db.masterVersion = "3";
    // Rows are shared pointers, so this copy is an owner beside the table and the registry.
    // Releasing drops those two and leaves the record alive.
    auto held = DB::GetSkillData(1);
    db.OnReleaseAllDatas();
    EXPECT_TRUE(DB::SkillDatas().empty());
    // The registry holds rows as well; left filled, it would keep released records alive and offer
    // them to the next link pass.
    EXPECT_EQ(Registry().Size(), 0u);
    EXPECT_TRUE(db.masterVersion.empty());
    EXPECT_EQ(held->name, "kept");
}

// Shows which name each helper builds and what it falls back to when the sprite is missing.
TEST_F(DBTest, SpriteNames)
{
    // The list has gaps on purpose: no small rank 4 and no score rank A, so the fallbacks can be
    // seen.
    for (auto name : { "UI_Icon_UnitRank_2", "UI_Icon_lRank_SmalPlate_3", "UI_Icon_CardRarity_3", "UI_Base_Image", "UI_Base_Image_3",
             "UI_Frame_Image", "UI_Frame_Image_3", "UI_Text_Ranking_1", "UI_Base_Costume_S", "UI_QuestRank_S", "UI_QuestRank_E" })
        db.sprites.push_back(std::make_shared<Sprite>(Sprite { name }));
    // Its name differs from both the listed ones and "(none)", so the cases can tell the empty
    // sprite from a null answer.
    db.spriteEmpty = std::make_shared<Sprite>(Sprite { "empty" });
    auto nameOf = [](std::shared_ptr<Sprite> const& sprite) { return sprite ? sprite->name : std::string("(none)"); };

    UnitData unit;
    // Setup turns the number 3 into the typed rarity, so it has to run after the number is set and
    // before the unit is used below.
    unit.rarity = 3;
    unit.Setup();
    struct Case {
        char const* what;
        std::shared_ptr<Sprite> sprite;
        char const* expected;
    };
    // The look-ups run while this array is built, so the sprites and the unit must be ready before
    // it. Fallbacks differ: icons without a match give the empty sprite, bases and frames for None
    // or null give the unnumbered image, and a missing small rank or plain name gives null. The
    // casts on nullptr choose the overload.
    Case const cases[] = {
        { "rank frame", DB::GetRankCardFrame(2), "UI_Icon_UnitRank_2" },
        { "small rank", DB::GetRankSmalIcon(3), "UI_Icon_lRank_SmalPlate_3" },
        { "missing small rank", DB::GetRankSmalIcon(4), "(none)" },
        { "rarity icon None", DB::GetCardRarityIcon(CardRarity::None), "empty" },
        { "rarity icon 3", DB::GetCardRarityIcon(CardRarity::SuperRare), "UI_Icon_CardRarity_3" },
        { "rarity icon of a unit", DB::GetCardRarityIcon(&unit), "UI_Icon_CardRarity_3" },
        { "rarity icon null unit", DB::GetCardRarityIcon(static_cast<UnitData const*>(nullptr)), "empty" },
        { "rarity icon null skill", DB::GetCardRarityIcon(static_cast<SkillData const*>(nullptr)), "empty" },
        { "base None", DB::GetCardRarityBase(CardRarity::None), "UI_Base_Image" },
        { "base 3", DB::GetCardRarityBase(CardRarity::SuperRare), "UI_Base_Image_3" },
        { "base null equip", DB::GetCardRarityBase(static_cast<EquipData const*>(nullptr)), "UI_Base_Image" },
        { "frame None", DB::GetCardRarityFrame(CardRarity::None), "UI_Frame_Image" },
        { "frame 3", DB::GetCardRarityFrame(&unit), "UI_Frame_Image_3" },
        { "ranking", DB::GetRankingIcon(1), "UI_Text_Ranking_1" },
        { "costume", DB::GetCostumeBase(), "UI_Base_Costume_S" },
        { "score S", DB::GetScoreRankIcon(QuestScoreRankTypes::S), "UI_QuestRank_S" },
        { "score A missing", DB::GetScoreRankIcon(QuestScoreRankTypes::A), "empty" },
        { "score Undefined", DB::GetScoreRankIcon(QuestScoreRankTypes::Undefined), "empty" },
        { "score out of range", DB::GetScoreRankIcon(static_cast<QuestScoreRankTypes>(9)), "empty" },
        { "case-sensitive", DB::GetSprite("ui_base_image"), "(none)" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(nameOf(c.sprite), c.expected) << c.what;
}

// Effects and voices are separate lists: each clip is found by its own call, and the other call
// gives null for the same name.
TEST_F(DBTest, AudioClipsByName)
{
    db.seAudios = { platform::audio::AudioClip::Create("Audio_Se_Tap", 100, 44100) };
    db.voiceAudios = { platform::audio::AudioClip::Create("Voice_1", 100, 44100) };
    EXPECT_EQ(DB::GetSeAudioClip("Audio_Se_Tap")->Name(), "Audio_Se_Tap");
    EXPECT_EQ(DB::GetSeAudioClip("Voice_1"), nullptr);
    EXPECT_EQ(DB::GetVoiceAudioClip("Voice_1")->Name(), "Voice_1");

    EXPECT_EQ(DB::GetVoiceAudioClip("Audio_Se_Tap"), nullptr);
}

// Templates are the engine's, listed on the store by name.
struct Marker : platform::engine::Component {
    // The builder sets this to 1, which tells a built component from a default one.
    int value = 0;
    // Counts how often OnCreate ran: it must stay 0 on a template and be 1 on a live copy.
    int created = 0;
    void OnCreate() override { ++created; }
};
// Added to no object, so asking for it tests a template that exists but lacks the component.
struct Unused : platform::engine::Component { };

TEST_F(DBTest, TemplatesAreListedEngineTemplatesAndEachCreateBuildsAFreshCopy)
{
    using platform::engine::SceneObject;
    using platform::engine::Vector3;
    // Counts builder runs, so the end of the test can tell a reused template from one built again.
    int builds = 0;
    // Builds the object under the parent it is given. The local position 1, 2, 3 makes it visible
    // later which space a copy keeps.
    auto marker = [&](platform::engine::Engine& e, SceneObject* parent) {
        ++builds;
        auto& object = e.CreateObject("Marker", parent);
        object.AddComponent<Marker>().value = 1;
        object.GetTransform().SetLocalPosition(Vector3 { 1, 2, 3 });
        return &object;
    };
    engine.RegisterTemplate("Marker", marker);
    // Known to the engine but never put on the store's list, so DB must refuse it.
    engine.RegisterTemplate("Unlisted", marker);

    EXPECT_EQ(DB::GetTemplate<Marker>("Marker"), nullptr) << "not listed on the store";
    // "Missing" is the opposite case, listed but not registered; it gives null and a log message.
    db.goTemplates = { "Marker", "Missing" };
    auto* prototype = DB::GetTemplate<Marker>("Marker");
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->value, 1);
    EXPECT_EQ(prototype->created, 0) << "a template's components never run";
    EXPECT_EQ(engine.FindFirstObjectOfType<Marker>(), nullptr) << "nor is it found as a live object";
    // A second request gives the same object, so the template is built once and kept.
    EXPECT_EQ(DB::GetTemplate<Marker>("Marker"), prototype);
    EXPECT_EQ(DB::GetTemplate<Unused>("Marker"), nullptr);
    EXPECT_EQ(DB::GetTemplate<Marker>("Missing"), nullptr);
    EXPECT_TRUE(sink.Contains("'Missing' is listed but not registered"));

    // The parent stands away from the origin so that local and world positions of a child differ.
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition(Vector3 { 10, 0, 0 });
    // No name is given, so the template is found by the component's class name. The local position
    // is kept: 10 + 1 puts the copy at x 11 in the world.
    auto* copy = DB::CreateFromTemplate<Marker>(&parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, prototype);
    EXPECT_EQ(copy->created, 1);
    EXPECT_EQ(copy->Object().Parent(), &parent);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3 { 11, 2, 3 }));

    // With true the world position is kept instead: x stays 1 although the parent is at 10, which
    // makes the local x -9.
    auto* kept = DB::CreateFromTemplate<Marker>("Marker", &parent, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Object().Parent(), &parent);
    EXPECT_EQ(kept->GetTransform().Position(), (Vector3 { 1, 2, 3 }));

    // Neither refused call may run the builder, although both names lead to it; the count below
    // would otherwise exceed three.
    EXPECT_EQ(DB::CreateFromTemplate<Unused>("Marker", &parent), nullptr);
    EXPECT_EQ(DB::CreateFromTemplate<Marker>("Unlisted", &parent), nullptr);
    EXPECT_EQ(builds, 3) << "one template, two copies";
    EXPECT_EQ(DB::ClassName(typeid(SkillData)), "SkillData");
}

TEST_F(DBTest, UserIdIsAnUnsigned32BitNumberFromThePreference)
{
    // An absent optional means the key was never stored, which is a different case from a stored
    // empty text.
    struct Case {
        std::optional<std::string> stored;
        std::uint32_t expected;
    };
    // Spaces around the number are accepted, other characters are not. 4294967295 is the largest
    // 32-bit value; one more reads as 0 and does not wrap round. A minus sign also gives 0.
    Case const cases[] = {
        { "123", 123 },
        { " 42 ", 42 },
        { "4294967295", 4294967295u },
        { "4294967296", 0 },
        { "abc", 0 },
        { "-1", 0 },
        { "12x", 0 },
        { "", 0 },
        { std::nullopt, 0 },
    };
    for (auto const& c : cases) {
        // A new preference store for each case, so the missing case does not find the text of the
        // case before it.
        auto& preferences = engine.Services().Emplace<platform::storage::PreferenceStore>();
        if (c.stored)
            preferences.SetString("USER_ID", *c.stored);
        // Drops the cached id; without this the 123 of the first case would answer for the later
        // ones.
        DB::ResetUser();
        EXPECT_EQ(DB::UserId(), c.expected) << c.stored.value_or("(missing)");
        // Id 0 doubles as "no user", so the entry check has to agree with the number in every
        // case.
        EXPECT_EQ(DB::IsUserEntry(), c.expected != 0);
    }
}

TEST_F(DBTest, UserIdCachesANumberAndRereadsAText)
{
    auto& preferences = engine.Services().GetOrCreate<platform::storage::PreferenceStore>();
    // A text that is no id is never stored by the game; one found stored reads as none.
    EXPECT_FALSE(DB::UpdateUserId("abc"));
    // A refused text must return false and leave the preference untouched, not write it and fail
    // later.
    EXPECT_FALSE(preferences.HasKey("USER_ID"));
    preferences.SetString("USER_ID", "abc");
    EXPECT_EQ(DB::UserId(), 0u);
    // Not cached: a number stored later is read on the next call.
    preferences.SetString("USER_ID", "12");
    EXPECT_EQ(DB::UserId(), 12u);

    DB::UpdateUserId("77");
    // Written past DB, so the cache still says 77. Only after ResetUser is the preference read
    // again, giving 78.
    preferences.SetString("USER_ID", "78");
    EXPECT_EQ(DB::UserId(), 77u);
    DB::ResetUser();
    EXPECT_EQ(DB::UserId(), 78u);
}

TEST_F(DBTest, ServerClockRunsOnRealTimeFromTheLogin)
{
    // Stands for a login at 04:04:00 made when the engine had run for 10 seconds. The time now is
    // the login time plus the real time since start-up less those 10 seconds. A new login is
    // required strictly more than 60 seconds after the login.
    struct FakeLogin : LoginState {
        DateTime at = *DateTime::Parse("2026/12/26 04:04:00");
        DateTime LoginDateTime() const override { return at; }
        float StartupTime() const override { return 10.0f; }
        bool IsRequiredReloginDateTime(DateTime serverTime) const override { return serverTime > at.AddSeconds(60); }
        std::uint32_t PlayerId() const override { return 0; }
    };
    // Brings real time to 10 seconds, equal to StartupTime, so the first reading after the login
    // is exactly the login time.
    engine.Step(10.0f);
    // The game is stopped: real time since start-up goes on all the same.
    engine.GetTime().SetTimeScale(0.0f);
    // Without login data the clock gives a default DateTime, and no date, however late, asks for a
    // new login.
    EXPECT_EQ(DB::GetTimeNow(), DateTime {});
    EXPECT_FALSE(DB::IsRelogin(*DateTime::Parse("2030/01/01")));

    db.loginInfo = std::make_shared<FakeLogin>();
    EXPECT_EQ(DB::GetTimeNow(), *DateTime::Parse("2026/12/26 04:04:00"));
    // Real time is now 70.5 seconds; less the 10 at login that is 60.5, so the clock reads half a
    // second past 04:05:00.
    engine.Step(60.5f);
    EXPECT_EQ(DB::GetTimeNow(), DateTime::Parse("2026/12/26 04:05:00")->AddSeconds(0.5));
    // Exactly 60 seconds after the login is still accepted; one second more is not.
    EXPECT_FALSE(DB::IsRelogin(*DateTime::Parse("2026/12/26 04:05:00")));
    EXPECT_TRUE(DB::IsRelogin(*DateTime::Parse("2026/12/26 04:05:01")));
}

TEST_F(DBTest, TextsVersionsAndConstants)
{
    // Both sides of the badge limit: 99 is shown in full, 100 becomes "99+".
    EXPECT_EQ(DB::GetStringBadgeCount(0), "0");
    EXPECT_EQ(DB::GetStringBadgeCount(99), "99");
    EXPECT_EQ(DB::GetStringBadgeCount(100), "99+");
    EXPECT_EQ(DB::ConvertRecyclePointRate(), (std::vector<std::int32_t> { 1, 5, 20, 40 }));

    // No version has been set on the store yet, so any text passes.
    EXPECT_TRUE(DB::ValidationMasterVersion("anything"));
    EXPECT_TRUE(DB::ValidationAssetVersion("anything"));
    db.masterVersion = "5";
    db.assetVersion = "9";
    EXPECT_TRUE(DB::ValidationMasterVersion("5"));
    EXPECT_FALSE(DB::ValidationMasterVersion("6"));
    // "5" is the master version and the asset version is "9", so this fails only if the two are
    // kept apart.
    EXPECT_FALSE(DB::ValidationAssetVersion("5"));
    // A last part one step behind the second version passes, as 24 does against 25; two steps
    // behind, 23 against 25, does not.
    EXPECT_TRUE(DB::ValidationAppVersion("1.0.24", "1.0.25"));
    EXPECT_TRUE(DB::ValidationAppVersion("1.0.23", "1.0.24"));
    EXPECT_FALSE(DB::ValidationAppVersion("1.0.23", "1.0.25"));
}

TEST_F(DBTest, WebAndStoreAddressesComeFromSettings)
{
    platform::Settings settings;
    // Makes these settings the current ones until the test ends. Declared after them, the scope is
    // destroyed first and never refers to settings that are gone.
    platform::Current<platform::Settings>::Scope scope(settings);
    // Nothing is set yet, so the shipped host is used; the next lines show that a set host
    // replaces it in every page address.
    EXPECT_EQ(DB::UrlHelpBattle(), "https://" + std::string(DB::DefaultWebContentHost) + "/html/help/battle.html");
    settings.Set("web_content_host", "web.test");
    EXPECT_EQ(DB::UrlTermsOfService(), "https://web.test/html/terms/index.html");
    EXPECT_EQ(DB::UrlHelpParty(), "https://web.test/html/help/organization.html");

    auto const& store = engine.Services().GetOrCreate<platform::device::StorePage>();
    db.OpenStore();
    EXPECT_EQ(store.LastOpened(), DB::DefaultUrlGoogleStore);
    // The second call must open the new address, which shows that OpenStore reads the setting each
    // time.
    settings.Set("url_google_store", "https://store.test/app");
    db.OpenStore();
    EXPECT_EQ(store.LastOpened(), "https://store.test/app");
}


TEST_F(DBTest, EditorAssetsComeFromTheManifestAndABadOneChangesNothing)
{
    // Reads the manifest in the source tree, so the names checked below must stay in that file and
    // their assets beside it.
    ASSERT_TRUE(db.LoadEditorManifest(std::string(BRENMAR_SOURCE_DIR) + "/assets/editor/db_manifest.json"));
    ASSERT_TRUE(DB::GetEmptySprite());
    EXPECT_EQ(DB::GetEmptySprite()->name, "UI_Empty");
    EXPECT_EQ(DB::GetGemSprite()->name, "UI_Icon_Gem");
    EXPECT_EQ(DB::GetCardRarityFrame(CardRarity::UltraRare)->name, "UI_Frame_Image_4");
    EXPECT_EQ(DB::GetScoreRankIcon(QuestScoreRankTypes::E)->name, "UI_QuestRank_E");
    EXPECT_EQ(DB::GetSeAudioClip("Audio_Se_Tap")->Name(), "Audio_Se_Tap");
    EXPECT_EQ(DB::GetVoiceAudioClip("Wardane_01_B")->Name(), "Wardane_01_B");
    EXPECT_NE(std::find(db.goTemplates.begin(), db.goTemplates.end(), "CardUnitIcon"), db.goTemplates.end());

    // The process id in the name keeps test runs at the same time out of each other's folder.
    auto const dir = std::filesystem::temp_directory_path() / ("db_manifest_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        char const* what;
        char const* text; // null: no file
    };
    // In the last case spriteEmpty is valid and stands before the bad list. A loader that applied
    // fields as it read them would already have changed the empty sprite to "Other".
    Case const cases[] = {
        { "missing file", nullptr },
        { "not JSON", "{ sprites" },
        { "wrong type", R"({"spriteEmpty":"Other","sprites":"UI_Base_Image"})" },
    };
    for (auto const& c : cases) {
        auto const file = dir / "manifest.json";
        // Removes the text of the case before, which the missing-file case would otherwise read.
        std::filesystem::remove(file);
        if (c.text)
            std::ofstream(file) << c.text;
        EXPECT_FALSE(db.LoadEditorManifest(file)) << c.what;
        // A refused manifest must leave the earlier assets in place, both the single sprite and
        // the list.
        EXPECT_EQ(DB::GetEmptySprite()->name, "UI_Empty") << c.what;
        EXPECT_TRUE(DB::GetSprite("UI_Base_Image")) << c.what;
    }
    EXPECT_TRUE(sink.Contains("DB: the editor manifest"));

    // The asset loader and the audio manager reach the same assets.
    EXPECT_EQ(Brenmar::EditorAssets::EmptySprite(), DB::GetEmptySprite());
    EXPECT_EQ(Brenmar::EditorAssets::SeAudioClip("Audio_Se_Tap"), DB::GetSeAudioClip("Audio_Se_Tap"));

    // A name the store lacks, or an asset of another kind, is left out.
    auto const file = dir / "manifest.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded. The effects folder points at the sprites, so its one entry exists but is of the
    // wrong kind.
    std::ofstream(file) << R"({"spriteFolder":"Editor/Sprites","spriteEmpty":"UI_Nothing","sprites":["UI_Base_Image","UI_Nothing"],)"
                           R"("seFolder":"Editor/Sprites","seAudios":["UI_Base_Image"]})";
    // Entries that cannot be used do not fail the load. The manifest still replaces what was
    // there: the empty sprite becomes null and does not stay "UI_Empty".
    ASSERT_TRUE(db.LoadEditorManifest(file));
    EXPECT_EQ(DB::GetEmptySprite(), nullptr);
    EXPECT_EQ(db.sprites.size(), 1u);
    EXPECT_TRUE(DB::GetSprite("UI_Base_Image"));
    EXPECT_TRUE(db.seAudios.empty());
    EXPECT_TRUE(sink.Contains("Editor/Sprites/UI_Base_Image is a Sprite"));
    std::filesystem::remove_all(dir);
}

// Code that runs while no store is loaded (a tool, a test of another room)
// gets none and the defaults, and a warning, never a crash.
TEST(DBWithoutStore, GivesNoneAndDefaultsThenFindsAStoreThatArrives)
{
    // A bare engine in place of the fixture, which would bring a store with it.
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString("USER_ID", "12");

    EXPECT_FALSE(DB::IsValid());
    EXPECT_TRUE(DB::UnitDatas().empty());
    EXPECT_EQ(DB::GetUnitData(1), nullptr);
    // With a store this gives the empty sprite, but that sprite belongs to the store, so here even
    // the fallback is null.
    EXPECT_EQ(DB::GetCardRarityIcon(static_cast<UnitData const*>(nullptr)), nullptr);
    EXPECT_EQ(DB::GetSprite("UI_Base_Image"), nullptr);
    EXPECT_EQ(DB::GetSeAudioClip("Audio_Se_Tap"), nullptr);
    EXPECT_EQ(DB::GetTemplate<Marker>("Marker"), nullptr);
    EXPECT_EQ(DB::CreateFromTemplate<Marker>(nullptr), nullptr);
    EXPECT_EQ(DB::LoginInfo(), nullptr);
    EXPECT_EQ(DB::AppInfo(), nullptr);
    EXPECT_EQ(DB::GetTimeNow(), DateTime {});
    EXPECT_FALSE(DB::IsRelogin(*DateTime::Parse("2030/01/01")));
    EXPECT_TRUE(DB::ValidationMasterVersion("1"));
    EXPECT_EQ(DB::UserId(), 12u) << "the preference is read without a cache";
    // Kept in a named string because the function below hands out a view of it; a temporary would
    // be gone before the view is read.
    std::string const units = Answer(R"([{"unit_id":1}])");
    // Answers every API name with the same unit text. The call has to return quietly and leave a
    // warning.
    DB::ParseMasters([&](std::string_view) -> std::optional<std::string_view> { return std::string_view(units); });
    EXPECT_TRUE(engine.Log().Contains("DB: no data store in the loaded scenes"));

    // The store counts as present as soon as the component is added, with no engine step between.
    auto& db = engine.CreateObject("DB").AddComponent<DB>();
    EXPECT_TRUE(DB::IsValid());
    EXPECT_EQ(DB::Instance(), &db);
    EXPECT_TRUE(DB::UnitDatas().empty()) << "what was parsed without a store went nowhere";
    // A second copy removes itself; the first stays the store.
    engine.CreateObject("Copy").AddComponent<DB>();
    // The copy is looked for only after a step, which gives its removal time to take effect.
    engine.Step(1.0f / 30);
    EXPECT_EQ(engine.FindObjectByName("Copy"), nullptr);
    EXPECT_EQ(DB::Instance(), &db);
}

}
