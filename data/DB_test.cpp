#include "data/DB.h"

#include "data/EquipData.h"
#include "data/LoginState.h"
#include "data/QuestChapterData.h"
#include "data/SkillData.h"
#include "data/UnitData.h"
#include "data/testing/MasterTestFixture.h"
#include "platform/core/Settings.h"
#include "platform/device/StorePage.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Brenmar::Data;
using Brenmar::DateTime;
using Brenmar::Data::Testing::Answer;
using Brenmar::Data::Testing::MasterTest;

class DBTest : public MasterTest { };

TEST_F(DBTest, LookUpsTakeTheFirstRowAndGiveNullForAMissingId)
{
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
    EXPECT_EQ(DB::GetUnitMaxCount(), 3);
    EXPECT_EQ(DB::GetSkillMaxCount(), 2);
    EXPECT_EQ(DB::GetEquipMaxCount(), 0);
    EXPECT_FALSE(Brenmar::DataLoadCheck::IsLoadDataError());
}

TEST_F(DBTest, ATableThatDoesNotReadStaysEmptyAndTheOthersLoad)
{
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
    EXPECT_TRUE(sink.Contains("UnitMst"));
}

TEST_F(DBTest, ReleaseEmptiesTablesAndRegistryButHeldRowsStayValid)
{
    Load({ { "SkillMst", Answer(R"([{"skill_id":1,"name":"kept"}])") } });
    db.masterVersion = "3";
    auto held = DB::GetSkillData(1);
    db.OnReleaseAllDatas();
    EXPECT_TRUE(DB::SkillDatas().empty());
    EXPECT_EQ(registry.Size(), 0u);
    EXPECT_TRUE(db.masterVersion.empty());
    EXPECT_EQ(held->name, "kept");
}

TEST_F(DBTest, SpriteNames)
{
    for (auto name : { "UI_Icon_UnitRank_2", "UI_Icon_lRank_SmalPlate_3", "UI_Icon_CardRarity_3", "UI_Base_Image", "UI_Base_Image_3",
             "UI_Frame_Image", "UI_Frame_Image_3", "UI_Text_Ranking_1", "UI_Base_Costume_S", "UI_QuestRank_S", "UI_QuestRank_E" })
        db.sprites.push_back(std::make_shared<Sprite>(Sprite { name }));
    db.spriteEmpty = std::make_shared<Sprite>(Sprite { "empty" });
    auto nameOf = [](std::shared_ptr<Sprite> const& sprite) { return sprite ? sprite->name : std::string("(none)"); };

    UnitData unit;
    unit.rarity = 3;
    unit.Setup();
    struct Case {
        char const* what;
        std::shared_ptr<Sprite> sprite;
        char const* expected;
    };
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

TEST_F(DBTest, AudioClipsAndTemplatesByName)
{
    db.seAudios = { std::make_shared<AudioClip>(AudioClip { "Audio_Se_Tap" }) };
    db.voiceAudios = { std::make_shared<AudioClip>(AudioClip { "Voice_1" }) };
    EXPECT_EQ(DB::GetSeAudioClip("Audio_Se_Tap")->name, "Audio_Se_Tap");
    EXPECT_EQ(DB::GetSeAudioClip("Voice_1"), nullptr);
    EXPECT_EQ(DB::GetVoiceAudioClip("Voice_1")->name, "Voice_1");

    struct Marker {
        int value = 0;
    };
    struct FakeTemplates : TemplateSource {
        Marker marker { 1 };
        std::vector<std::string> created;
        void* FindComponent(std::string_view name, std::type_index type) override
        {
            return name == "Marker" && type == typeid(Marker) ? &marker : nullptr;
        }
        void* Instantiate(std::string_view name, std::type_index type, platform::engine::SceneObject*, bool) override
        {
            created.emplace_back(name);
            return FindComponent(name, type);
        }
    } templates;
    EXPECT_EQ(DB::GetTemplate<Marker>("Marker"), nullptr);
    db.goTemplates = &templates;
    EXPECT_EQ(DB::GetTemplate<Marker>("Marker")->value, 1);
    EXPECT_EQ(DB::GetTemplate<int>("Marker"), nullptr);
    EXPECT_NE(DB::CreateFromTemplate<Marker>(nullptr), nullptr);
    EXPECT_EQ(DB::CreateFromTemplate<Marker>("Other", nullptr), nullptr);
    EXPECT_EQ(templates.created, (std::vector<std::string> { "Marker", "Other" }));
    EXPECT_EQ(DB::ClassName(typeid(SkillData)), "SkillData");
}

TEST_F(DBTest, UserIdIsAnUnsigned32BitNumberFromThePreference)
{
    struct Case {
        std::optional<std::string> stored;
        std::uint32_t expected;
    };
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
        platform::storage::PreferenceStore preferences;
        platform::Current<platform::storage::PreferenceStore>::Scope scope(preferences);
        if (c.stored)
            preferences.SetString("USER_ID", *c.stored);
        DB::ResetUser();
        EXPECT_EQ(DB::UserId(), c.expected) << c.stored.value_or("(missing)");
        EXPECT_EQ(DB::IsUserEntry(), c.expected != 0);
    }
}

TEST_F(DBTest, UserIdCachesANumberAndRereadsAText)
{
    platform::storage::PreferenceStore preferences;
    platform::Current<platform::storage::PreferenceStore>::Scope scope(preferences);
    DB::UpdateUserId("abc");
    EXPECT_EQ(preferences.GetString("USER_ID"), "abc");
    EXPECT_EQ(DB::UserId(), 0u);
    // Not cached: a number stored later is read on the next call.
    preferences.SetString("USER_ID", "12");
    EXPECT_EQ(DB::UserId(), 12u);

    DB::UpdateUserId("77");
    preferences.SetString("USER_ID", "78");
    EXPECT_EQ(DB::UserId(), 77u);
    DB::ResetUser();
    EXPECT_EQ(DB::UserId(), 78u);
}

TEST_F(DBTest, ServerClockRunsOnRealTimeFromTheLogin)
{
    struct FakeLogin : LoginState {
        DateTime at = *DateTime::Parse("2026/12/26 04:04:00");
        DateTime LoginDateTime() const override { return at; }
        float StartupTime() const override { return 10.0f; }
        bool IsRequiredReloginDateTime(DateTime serverTime) const override { return serverTime > at.AddSeconds(60); }
    };
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.Step(10.0f);
    // The game is stopped: real time since start-up goes on all the same.
    engine.GetTime().SetTimeScale(0.0f);
    EXPECT_EQ(DB::GetTimeNow(), DateTime {});
    EXPECT_FALSE(DB::IsRelogin(*DateTime::Parse("2030/01/01")));

    db.loginInfo = std::make_shared<FakeLogin>();
    EXPECT_EQ(DB::GetTimeNow(), *DateTime::Parse("2026/12/26 04:04:00"));
    engine.Step(60.5f);
    EXPECT_EQ(DB::GetTimeNow(), DateTime::Parse("2026/12/26 04:05:00")->AddSeconds(0.5));
    EXPECT_FALSE(DB::IsRelogin(*DateTime::Parse("2026/12/26 04:05:00")));
    EXPECT_TRUE(DB::IsRelogin(*DateTime::Parse("2026/12/26 04:05:01")));
}

TEST_F(DBTest, TextsVersionsAndConstants)
{
    EXPECT_EQ(DB::GetStringBadgeCount(0), "0");
    EXPECT_EQ(DB::GetStringBadgeCount(99), "99");
    EXPECT_EQ(DB::GetStringBadgeCount(100), "99+");
    EXPECT_EQ(DB::ConvertRecyclePointRate(), (std::vector<std::int32_t> { 1, 5, 20, 40 }));

    EXPECT_TRUE(DB::ValidationMasterVersion("anything"));
    EXPECT_TRUE(DB::ValidationAssetVersion("anything"));
    db.masterVersion = "5";
    db.assetVersion = "9";
    EXPECT_TRUE(DB::ValidationMasterVersion("5"));
    EXPECT_FALSE(DB::ValidationMasterVersion("6"));
    EXPECT_FALSE(DB::ValidationAssetVersion("5"));
    EXPECT_TRUE(DB::ValidationAppVersion("1.0.24", "1.0.25"));
    EXPECT_TRUE(DB::ValidationAppVersion("1.0.23", "1.0.24"));
    EXPECT_FALSE(DB::ValidationAppVersion("1.0.23", "1.0.25"));
}

TEST_F(DBTest, WebAndStoreAddressesComeFromSettings)
{
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope scope(settings);
    EXPECT_EQ(DB::UrlHelpBattle(), "https://" + std::string(DB::DefaultWebContentHost) + "/html/help/battle.html");
    settings.Set("web_content_host", "web.test");
    EXPECT_EQ(DB::UrlTermsOfService(), "https://web.test/html/terms/index.html");
    EXPECT_EQ(DB::UrlHelpParty(), "https://web.test/html/help/organization.html");

    platform::device::StorePage store;
    platform::Current<platform::device::StorePage>::Scope storeScope(store);
    db.OpenStore();
    EXPECT_EQ(store.LastOpened(), DB::DefaultUrlGoogleStore);
    settings.Set("url_google_store", "https://store.test/app");
    db.OpenStore();
    EXPECT_EQ(store.LastOpened(), "https://store.test/app");
}

}
