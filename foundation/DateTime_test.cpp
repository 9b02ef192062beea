/*
 * Checks the tick count against known dates, the texts Parse accepts and refuses, the
 * DateTimeExtensions helpers and DeviceClock. Expected values are mostly built with At, which goes
 * through FromParts, so the fixed tick number in the first test is what anchors the calendar
 * arithmetic itself. The parse cases are a table run through one parameterised test. The clock
 * test moves from a fixed source to the system clock and then to an engine whose time is stepped
 * by hand.
 */
#include "foundation/DateTime.h"
#include "foundation/DateTimeExtensions.h"
#include "foundation/DeviceClock.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace {

using Brenmar::DateTime;
using Brenmar::DateTimeExtensions;
using Brenmar::TimeSpan;

// Dereferences the result unchecked, so it may only be given dates that exist.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

TEST(DateTime, TicksCountFromYearOneLikeTheRequestTimeStamp)
{
    EXPECT_EQ(DateTime().Ticks(), 0);
    // 739,975 whole days of 864,000,000,000 ticks, plus 36,307 seconds for 10:05:07.
    EXPECT_EQ(At(2026, 12, 26, 10, 5, 7).Ticks(), 639338763070000000);
    auto const back = DateTime::FromTicks(639338763070000000);
    EXPECT_EQ(back.Year(), 2026);
    EXPECT_EQ(back.Month(), 12);
    EXPECT_EQ(back.Day(), 26);
    EXPECT_EQ(back.Hour(), 10);
    EXPECT_EQ(back.Minute(), 5);
    EXPECT_EQ(back.Second(), 7);
    EXPECT_EQ(back.DayOfWeek(), 6) << "2026-12-26 is a Saturday";
    // Steps from the leap day into March, where a wrong leap rule would show.
    EXPECT_EQ(At(2024, 2, 29).AddDays(1), At(2024, 3, 1));
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks).ToString(), "9999/12/31 23:59:59");
    // Both ends of the calendar hold: a day past the last tick and a second before the first leave
    // the value where it was.
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks) + TimeSpan::FromDays(1), DateTime::FromTicks(DateTime::MaxTicks));
    EXPECT_EQ(DateTime() - TimeSpan::FromSeconds(1), DateTime());
}

struct ParseCase {
    char const* text;
    // When false, `shown` is not compared.
    bool parses;
    char const* shown; // the screen form of the parsed value
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its text instead
// of dumping the struct's bytes.
void PrintTo(ParseCase const& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DateTimeParse : public ::testing::TestWithParam<ParseCase> { };

TEST_P(DateTimeParse, ReadsTheServerNotationsOnly)
{
    auto const& c = GetParam();
    auto value = DateTime::Parse(c.text);
    // Stops the case on a mismatch; the screen form is compared only when there is a value.
    ASSERT_EQ(value.has_value(), c.parses) << c.text;
    if (value) {
        EXPECT_EQ(value->ToString(), c.shown);
    }
}

// The refused texts each break one rule where possible: a day or month that does not exist, hour
// 24, 'T' after slashes, mixed separators, a one-digit hour, a trailing space.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeParse,
    ::testing::Values(ParseCase { "2026/12/26 04:05:00", true, "2026/12/26 04:05:00" },
        ParseCase { "2026-12-26 23:59:59", true, "2026/12/26 23:59:59" },
        ParseCase { "2026-12-26T04:05:00", true, "2026/12/26 04:05:00" },
        ParseCase { "2026-12-26T04:05:00.1234567", true, "2026/12/26 04:05:00" },
        ParseCase { "2026/12/26", true, "2026/12/26 00:00:00" },
        ParseCase { "2024/02/29 00:00:00", true, "2024/02/29 00:00:00" },
        ParseCase { "2023/02/29 00:00:00", false, "" },
        ParseCase { "2026/13/01 00:00:00", false, "" },
        ParseCase { "2026/12/26 24:00:00", false, "" },
        ParseCase { "2026/12/26T04:05:00", false, "" },
        ParseCase { "2026/12-26 04:05:00", false, "" },
        ParseCase { "2026/12/26 4:05:00", false, "" },
        ParseCase { "2026/12/26 04:05:00 ", false, "" },
        ParseCase { "26.12.2026 04:05", false, "" },
        ParseCase { "", false, "" }));

TEST(DateTime, FractionIsKeptInTheTicks)
{
    auto value = DateTime::Parse("2026-12-26T04:05:00.25");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Millisecond(), 250);
    // The remainder within the second is 0.25 * 10,000,000 ticks, which the screen form would not
    // reveal.
    EXPECT_EQ(value->Ticks() % TimeSpan::TicksPerSecond, 2'500'000);
}

TEST(DateTimeExtensions, BetweenIncludesBothEndsAndAprilFoolIsTheFirstOfApril)
{
    auto const start = At(2026, 4, 1);
    auto const end = At(2026, 4, 1, 23, 59, 59);
    EXPECT_TRUE(DateTimeExtensions::Between(start, start, end));
    EXPECT_TRUE(DateTimeExtensions::Between(end, start, end));
    // One second past the end is the nearest outside value at the resolution of At.
    EXPECT_FALSE(DateTimeExtensions::Between(end + TimeSpan::FromSeconds(1), start, end));
    EXPECT_TRUE(DateTimeExtensions::IsAprilFool(end));
    EXPECT_FALSE(DateTimeExtensions::IsAprilFool(At(2026, 4, 2)));
    EXPECT_EQ(DateTimeExtensions::ToStringYYMMDDhhmmss(At(2026, 1, 2, 3, 4, 5)), "2026/01/02 03:04:05");
}

TEST(DeviceClock, ReadsItsSourceElseTheEnginesDeviceClock)
{
    // A fixed source bypasses the time zone, so the exact reading holds on any machine.
    Brenmar::DeviceClock clock([] { return At(2026, 12, 26, 10, 5, 7); });
    EXPECT_EQ(clock.Now(), At(2026, 12, 26, 10, 5, 7));

    Brenmar::DeviceClock fromEngine;
    // Only a loose bound is possible, as this reads the real time.
    EXPECT_GT(fromEngine.Now().Year(), 2000) << "the system clock without an engine";
    // Created after the clock on purpose: `fromEngine` looks for the engine at each reading and
    // switches over without being told.
    platform::engine::Engine engine;
    auto const start = fromEngine.Now();
    EXPECT_EQ(start, Brenmar::DeviceClock::LocalTime(engine.GetTime().DeviceNow()));
    engine.Step(10.0f);
    // Equality is exact because the engine's device time moves by the step and not by the real
    // time the test takes.
    EXPECT_EQ(fromEngine.Now() - start, TimeSpan::FromSeconds(10));
}

}
