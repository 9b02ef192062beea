/*
 * Checks the log sink, the random source and the settings store through their public calls. Tests
 * that expect log output install their own sink with a Scope, so the lines land where they can be
 * read and the former sink returns afterwards. Random tests fix the seed, which makes each run
 * draw the same numbers.
 */
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

using namespace platform;

TEST(Log, WritesToTheInstalledSinkAndKeepsOnlyTheNewestLines)
{
    LogSink sink(2);
    sink.SetEcho(false);
    {
        Current<LogSink>::Scope scope(sink);
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
    }
    // With room for two lines, the third write pushes out the first.
    ASSERT_EQ(sink.Lines().size(), 2u);
    EXPECT_EQ(sink.Lines().front().text, "two");
    EXPECT_EQ(sink.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(sink.Contains("one"));
    EXPECT_NE(&Log::Sink(), &sink) << "the scope restores the previous sink";
}

TEST(Random, SameSeedGivesSameSequenceAndRangesStayInBounds)
{
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(a.NextU64(), b.NextU64());

    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 100);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 100);
        seen.insert(v);
        float f = r.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 100u) << "every value of the range comes up";
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    // The span is 2^32 - 1, too wide for 32-bit signed arithmetic.
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(Random, Uuid4HasTheVersionAndVariantBits)
{
    Random r(1);
    auto id = r.Uuid4();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[14], '4');
    // The variant bits are 10xx, so this digit is 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_NE(r.Uuid4(), id);
}

TEST(Settings, FileEnvironmentAndFallbacks)
{
    Settings settings;
    EXPECT_EQ(settings.GetString("server_base_url", "https://default"), "https://default");

    LogSink sink;
    sink.SetEcho(false);
    Current<LogSink>::Scope scope(sink);
    EXPECT_FALSE(settings.LoadFile("/nonexistent/settings.ini"));
    EXPECT_TRUE(sink.Contains("Settings: cannot read"));

    std::string path = ::testing::TempDir() + "/settings_test.ini";
    {
        std::ofstream file(path);
        file << "# comment\n server_base_url = http://127.0.0.1:8080 \nbroken line\nport=12x\nretry=3\n";
    }
    EXPECT_TRUE(settings.LoadFile(path));
    EXPECT_EQ(settings.GetString("server_base_url", "x"), "http://127.0.0.1:8080");
    EXPECT_EQ(settings.GetInt("retry", 0), 3);
    EXPECT_EQ(settings.GetInt("port", 99), 99) << "a value that is not an integer gives the fallback";
    EXPECT_TRUE(sink.Contains("line 3 is not key=value"));

    // Only the first equals sign splits an entry, so the value keeps its own; the third entry has
    // no key after the prefix and is ignored.
    char const* environment[] = { "PATH=/bin", "BRENMAR_SIGNING_KEY=abc=def", "BRENMAR_=x", nullptr };
    settings.LoadEnvironment(environment);
    EXPECT_EQ(settings.GetString("signing_key", ""), "abc=def");
    EXPECT_FALSE(settings.Has(""));
    std::remove(path.c_str());
}
