/*
 * Checks the parser from the outside: defaults, a full command line, rejected arguments, and which
 * source of the signing key wins. A local helper supplies the program name, so each test lists
 * just its flags. The key tests write real files into a temporary folder, since the parser opens
 * them by path.
 */
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace Brenmar::Server {
namespace {

// `args` is taken by value so the program name can be put in front; the parser starts at index 1.
// The error text is dropped, so tests see only success or failure.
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
    EXPECT_TRUE(defaults->stateFile.empty()) << "without --state the players live in memory";

    // The environment key is passed as well, so this also shows the command-line key beating it.
    auto full = Parse({ "--port", "8123", "--fixtures", "/tmp/f", "--port-file", "/tmp/p", "--script", "s.json",
        "--signing-key", "abcdefghi", "--state", "/tmp/run/players.sqlite", "--quiet" }, "fromenv12");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->port, 8123);
    EXPECT_EQ(full->fixtures, "/tmp/f");
    EXPECT_EQ(full->portFile, "/tmp/p");
    EXPECT_EQ(full->scriptFile, "s.json");
    EXPECT_EQ(full->signingKey, "abcdefghi");
    EXPECT_EQ(full->stateFile, "/tmp/run/players.sqlite");
    EXPECT_FALSE(full->echoLog);

    auto fromEnvironment = Parse({}, "fromenv12");
    ASSERT_TRUE(fromEnvironment);
    EXPECT_EQ(fromEnvironment->signingKey, "fromenv12");

    // `--port` alone lacks a value, `x` is no number, and 70000 and -1 are numbers outside
    // 0..65535. `--bogus` gets a value so that it passes the missing-value check and fails as an
    // unknown option.
    for (auto const& bad : std::vector<std::vector<char const*>> {
             { "--port" }, { "--port", "x" }, { "--port", "70000" }, { "--port", "-1" }, { "--signing-key", "" },
             { "--state", "" }, { "--bogus", "1" } }) {
        SCOPED_TRACE(bad[0]);
        EXPECT_FALSE(Parse(bad));
    }
}

// The key reaches the server without standing in the process list: from a
// key file, the environment or a settings file. On the command line it
// still works, with a warning.
TEST(ServerOptions, TakesTheSigningKeyFromFilesAndWarnsOfOneOnTheCommandLine)
{
    auto folder = std::filesystem::temp_directory_path() / ("brenmar_options_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto keyFile = (folder / "key").string();
    auto settingsFile = (folder / "settings.ini").string();
    // The CRLF ending checks that the carriage return is stripped from the key. Each temporary
    // stream closes at its semicolon, so the contents are written before any parse.
    std::ofstream(keyFile) << "fromfile9\r\n";
    std::ofstream(settingsFile) << "# local\nsigning_key = fromsettings\n";

    struct Case {
        char const* name;
        std::vector<char const*> args;
        char const* environment;
        char const* key;
    };
    // Each row after the first sets a stronger source against a weaker one and expects the
    // stronger key.
    std::vector<Case> const cases {
        { "settings file", { "--settings", settingsFile.c_str() }, "", "fromsettings" },
        { "environment over settings", { "--settings", settingsFile.c_str() }, "fromenv12", "fromenv12" },
        { "key file over environment", { "--signing-key-file", keyFile.c_str() }, "fromenv12", "fromfile9" },
        { "command line over all", { "--signing-key-file", keyFile.c_str(), "--signing-key", "abcdefghi" }, "fromenv12", "abcdefghi" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = Parse(c.args, c.environment);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->signingKey, c.key);
        // Warnings must be empty except in the row whose key came from the command line.
        EXPECT_EQ(options->warnings.empty(), std::string(c.key) != "abcdefghi");
    }
    auto emptyFile = (folder / "empty").string();
    // Creates the empty file. The braces matter: with parentheses this would declare a variable
    // called `emptyFile` instead of opening that path.
    std::ofstream { emptyFile };
    for (auto const& bad : std::vector<std::vector<char const*>> {
             { "--signing-key-file", "/nonexistent/key" }, { "--signing-key-file", emptyFile.c_str() },
             { "--settings", "/nonexistent/settings.ini" } }) {
        SCOPED_TRACE(bad[1]);
        EXPECT_FALSE(Parse(bad));
    }
    std::filesystem::remove_all(folder);
}

}
}
