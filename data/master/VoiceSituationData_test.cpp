/*
 * Tests how a voice row is read, for which costumes it is available and how its play rule limits
 * repeats. The plain tests need only JSON and Setup. Those on play rules use a fixture that
 * supplies a preference store and a clock, because playing a line writes the current time under
 * its save key and a later check compares that date with the clock's.
 */
#include "data/master/VoiceSituationData.h"

#include "foundation/DateTime.h"
#include "foundation/DeviceClock.h"
#include "foundation/RecordJson.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::DateTime;
using Brenmar::DeviceClock;
using platform::storage::PreferenceStore;

// Dereferences the result unchecked, so the parts must form a real date and time.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

// Setup is called here because it derives the situation type, which is not a JSON key.
VoiceSituationData Voice(char const* json)
{
    auto voice = Brenmar::Json::ReadText<VoiceSituationData>(json);
    voice.Setup();
    return voice;
}

// A fresh preference store and a device clock that the test moves.
class VoicePlayRules : public ::testing::Test {
protected:
    VoicePlayRules() { engine.Log().SetEcho(false); }

    // Declared first because the store and the clock are references into its services, and members
    // are initialised in order of declaration.
    platform::engine::Engine engine;
    PreferenceStore& store { engine.Services().GetOrCreate<PreferenceStore>() };
    DateTime now = At(2026, 12, 26, 23, 59, 0);
    // The callback reads `now` through this at each call, so assigning `now` in a test moves the
    // clock.
    DeviceClock& clock { engine.Services().Emplace<DeviceClock>([this] { return now; }) };
};

TEST(VoiceSituationData, ReadsItsKeysAndTypesTheSituation)
{
    auto voice = Voice(R"({"vid":12,"sitp":5,"asset_id":"Voice_5_1","priority":3,"playtp":2,"cosls":[1,3]})");
    EXPECT_EQ(voice.VoiceId(), 12);
    EXPECT_EQ(voice.SituationType(), SituationTypes::HomeMenuOpened);
    EXPECT_EQ(voice.VoiceAssetId(), "Voice_5_1");
    EXPECT_EQ(voice.Priority(), 3);
    EXPECT_EQ(voice.PlayType(), 2);
    EXPECT_EQ(voice.CostumeIds(), (std::vector<std::int32_t> { 1, 3 }));
    EXPECT_EQ(voice.SaveKey(), "br_vp_12");
    EXPECT_FALSE(voice.IsCache());
    // Both values lie outside the enum's range, one above and one below, and Setup maps them to
    // Undefined.
    EXPECT_EQ(Voice(R"({"sitp":9})").SituationType(), SituationTypes::Undefined);
    EXPECT_EQ(Voice(R"({"sitp":-1})").SituationType(), SituationTypes::Undefined);
}

// An empty, missing or null costume list admits any costume, while an empty or missing asset id
// rules the line out even for a listed one.
TEST(VoiceSituationData, AvailabilityByCostumeAndAsset)
{
    struct Case {
        char const* json;
        std::int32_t costume;
        bool available;
    } const cases[] = {
        { R"({"asset_id":"v","cosls":[]})", 0, true },
        { R"({"asset_id":"v","cosls":[]})", 7, true },
        { R"({"asset_id":"v"})", 2, true },
        { R"({"asset_id":"v","cosls":null})", 2, true },
        { R"({"asset_id":"v","cosls":[3]})", 3, true },
        { R"({"asset_id":"v","cosls":[3]})", 0, false },
        { R"({"asset_id":"v","cosls":[3]})", 1, false },
        { R"({"asset_id":"","cosls":[]})", 0, false },
        { R"({"cosls":[3]})", 3, false },
    };
    for (auto const& c : cases)
        EXPECT_EQ(Voice(c.json).IsAvailable(c.costume), c.available) << c.json << " costume " << c.costume;
}

TEST_F(VoicePlayRules, OncePerDayLineComesBackAtLocalMidnight)
{
    auto voice = Voice(R"({"vid":4,"asset_id":"v","playtp":2})");
    EXPECT_TRUE(voice.IsPlayAvailable());
    voice.VoicePlayed();
    EXPECT_EQ(store.GetString("br_vp_4"), "2026/12/26 23:59:00");
    EXPECT_TRUE(voice.IsPlayedToday());
    EXPECT_FALSE(voice.IsPlayAvailable());

    // The last second of the same day still blocks the line.
    now = At(2026, 12, 26, 23, 59, 59);
    EXPECT_FALSE(voice.IsPlayAvailable());
    // One second later the date differs, so the line is free again although about a minute has
    // passed since it was played: dates are compared, not elapsed time.
    now = At(2026, 12, 27, 0, 0, 0);
    EXPECT_FALSE(voice.IsPlayedToday());
    EXPECT_TRUE(voice.IsPlayAvailable());
}

TEST_F(VoicePlayRules, StoredTextThatDoesNotReadCountsAsNotPlayed)
{
    auto voice = Voice(R"({"vid":5,"asset_id":"v","playtp":2})");
    // The key exists here, so it is the failed parse that makes the line count as not played.
    store.SetString("br_vp_5", "26.12.2026 23:59");
    EXPECT_FALSE(voice.IsPlayedToday());
    EXPECT_TRUE(voice.IsPlayAvailable());
    store.SetInt("br_vp_5", 3);
    EXPECT_FALSE(voice.IsPlayedToday()) << "a value of another type reads as no text";
}

TEST_F(VoicePlayRules, OnlyRulesOneAndTwoKeepTheirPlayTime)
{
    struct Case {
        std::int32_t playtp;
        bool playable;
        bool stored;
    } const cases[] = {
        { 0, true, false },
        { 1, false, true },
        { 2, true, true },
        { 3, true, false },
        { -1, true, false },
    };
    for (auto const& c : cases) {
        VoiceSituationData voice;
        // Gives each rule its own save key, from "br_vp_99" for rule -1 to "br_vp_103" for rule 3,
        // so one case's stored time can't affect another.
        voice.vid = 100 + c.playtp;
        voice.asset_id = "v";
        voice.playtp = c.playtp;
        voice.Setup();
        // Checked before VoicePlayed, which would make the rule 2 line unavailable for the day.
        EXPECT_EQ(voice.IsPlayAvailable(), c.playable) << "rule " << c.playtp;
        voice.VoicePlayed();
        EXPECT_EQ(store.HasKey(voice.SaveKey()), c.stored) << "rule " << c.playtp;
        if (c.playtp == 2) {
            EXPECT_FALSE(voice.IsPlayAvailable());
        }
    }
}

}
