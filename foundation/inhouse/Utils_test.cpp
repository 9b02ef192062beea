/*
 * Compares the time and size texts with tables of inputs and exact expected strings, and checks
 * the random choice by counting many draws.
 */
#include "foundation/inhouse/Utils.h"

#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace {

using Brenmar::TimeSpan;
using Pellorin::Utils;

TEST(PellorinUtils, GetSecondText)
{
    // The rows cover both sides of the hour and day limits. 86400 s switches to the unpadded day
    // form, and negative spans read like positive ones.
    struct Case {
        std::int32_t seconds;
        char const* text;
    } const cases[] = {
        { 3725, "01:02:05" },
        { 59, "00:59" },
        { 0, "00:00" },
        { 3600, "01:00:00" },
        { 90061, "1d 1:1:1" },
        { 86400, "1d 0:0:0" },
        { -59, "00:59" },
        { -3725, "01:02:05" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(Utils::GetSecondText(c.seconds), c.text) << c.seconds;
}

TEST(PellorinUtils, GetRemainTimeText)
{
    struct Case {
        std::int32_t seconds;
        char const* text;
    } const cases[] = {
        { 3600, "1時間" },
        { 59, "59秒" },
        { 86400, "1日" },
        { 90061, "1日" },
        { 3599, "59分" },
        { 0, "0秒" },
        { -5, "-5秒" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(Utils::GetRemainTimeText(c.seconds), c.text) << c.seconds;
    // The fraction of a second has no effect on the text, as 7200.4 s is still two whole hours.
    EXPECT_EQ(Utils::GetRemainTimeText(TimeSpan::FromSeconds(7200.4)), "2時間");
}

TEST(PellorinUtils, GetByteString)
{
    // 1024 and 1048576 sit exactly on the limits and stay in the smaller unit, while one byte more
    // moves up and rounds to a plain 1. 5000 / 1024 is 4.8828, shown as 4.88.
    struct Case {
        std::uint64_t size;
        char const* text;
    } const cases[] = {
        { 1024, "1024B" },
        { 0, "0B" },
        { 1025, "1KB" },
        { 1536, "1.5KB" },
        { 1048576, "1024KB" },
        { 1572864, "1.5MB" },
        { 2097152, "2MB" },
        { 1048577, "1MB" },
        { 1290000, "1.23MB" },
        { 5000, "4.88KB" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(Utils::GetByteString(c.size), c.text) << c.size;
}

TEST(PellorinUtils, GetRandomChoiceIsUniformAndEmptyGivesDefault)
{
    platform::engine::Engine engine;
    // A fixed seed makes draws from this engine's random source repeat from run to run.
    engine.GetRandom().Seed(11);
    EXPECT_EQ(Utils::GetRandomChoice<int>({}), 0);
    std::array<int, 1> const one { 9 };
    EXPECT_EQ(Utils::GetRandomChoice<int>(one), 9);
    std::array<int, 3> const three { 1, 2, 3 };
    std::map<int, int> seen;
    for (int i = 0; i < 3000; ++i)
        ++seen[Utils::GetRandomChoice<int>(three)];
    // Checked first, because the loop below visits only values that were drawn and would not
    // notice a missing one.
    ASSERT_EQ(seen.size(), 3u);
    // An equal chance gives 3000 / 3 = 1000 draws each, with a standard deviation of about 26, so
    // 150 leaves ample room.
    for (auto const& [value, count] : seen)
        EXPECT_NEAR(count, 1000, 150) << value;
}

}
