#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brenmar::Server {
namespace {

std::optional<ServerOptions> Parse(std::vector<char const*> args, std::string const& environmentKey = "")
{
    args.insert(args.begin(), "brenmar_server");
    std::string error;
    return ServerOptions::Parse(static_cast<int>(args.size()), args.data(), environmentKey, error);
}

TEST(ServerOptions, ReadsTheCommandLineOverDefaultsAndEnvironment)
{
    auto defaults = Parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 0);
    EXPECT_EQ(defaults->fixtures, "server/fixtures");
    EXPECT_EQ(defaults->signingKey, ServerOptions::DefaultSigningKey);

    auto full = Parse({ "--port", "8123", "--fixtures", "/tmp/f", "--port-file", "/tmp/p", "--script", "s.json",
        "--signing-key", "abcdefghi", "--quiet" }, "fromenv12");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->port, 8123);
    EXPECT_EQ(full->fixtures, "/tmp/f");
    EXPECT_EQ(full->portFile, "/tmp/p");
    EXPECT_EQ(full->scriptFile, "s.json");
    EXPECT_EQ(full->signingKey, "abcdefghi");
    EXPECT_FALSE(full->echoLog);

    auto fromEnvironment = Parse({}, "fromenv12");
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->signingKey, "fromenv12");

    for (auto const& bad : std::vector<std::vector<char const*>> {
             { "--port" }, { "--port", "x" }, { "--port", "70000" }, { "--port", "-1" }, { "--signing-key", "" },
             { "--bogus", "1" } }) {
        SCOPED_TRACE(bad[0]);
        EXPECT_FALSE(Parse(bad));
    }
}

}
}
