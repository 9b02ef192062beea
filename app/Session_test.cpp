#include "app/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(std::string const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string const TestData = std::string(BRENMAR_SOURCE_DIR) + "/app/testdata/";

}

// The whole printed session is compared with a golden file; regenerate it
// with BRENMAR_UPDATE_GOLDEN=1 after a deliberate change of the screen.
TEST(Session, RunsAScriptAndPrintsTheScreenAfterEachCommand)
{
    app::SessionOptions options;
    options.dataDir = ::testing::TempDir() + "brenmar_session_golden";
    options.settingsFile = "no-such-settings.ini"; // relative: the golden text must not hold a checkout path
    options.scriptFile = TestData + "title.script";
    std::istringstream noInput;
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(options, noInput, out), 0);

    std::string const goldenPath = TestData + "title.expected";
    if (std::getenv("BRENMAR_UPDATE_GOLDEN")) {
        std::ofstream(goldenPath) << out.str();
    }
    EXPECT_EQ(out.str(), ReadFile(goldenPath));
}

TEST(Session, BadOptionsAndAMissingScriptAreReported)
{
    std::string error;
    EXPECT_FALSE(app::SessionOptions::Parse({ "--data-dir" }, error));
    EXPECT_EQ(error, "--data-dir needs a value");
    EXPECT_FALSE(app::SessionOptions::Parse({ "--fly" }, error));
    EXPECT_NE(error.find("unknown option '--fly'"), std::string::npos);
    auto options = app::SessionOptions::Parse({ "--data-dir", "d", "--script", "/nonexistent/x.script" }, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->dataDir, "d");
    options->dataDir = ::testing::TempDir() + "brenmar_session_options"; // keep the working folder clean
    std::istringstream noInput;
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(*options, noInput, out), 2);
    EXPECT_NE(out.str().find("cannot read the script"), std::string::npos);
}

TEST(Session, ReadsCommandsFromTheTerminalWhenNoScriptIsGiven)
{
    app::SessionOptions options;
    std::istringstream in("step 2\n");
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(options, in, out), 0);
    EXPECT_NE(out.str().find("> step 2\n-- frame 4,"), std::string::npos) << out.str();
}

TEST(Session, KeepsItsPreferencesInOneOwnerOnlyFileOfTheDataFolder)
{
    namespace fs = std::filesystem;
    fs::path const dataDir = fs::path(::testing::TempDir()) / "brenmar_session_data";
    fs::remove_all(dataDir);
    app::SessionOptions options;
    options.dataDir = dataDir.string();
    std::istringstream in("quit\n");
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(options, in, out), 0);
    fs::path const file = dataDir / app::Session::PreferenceFileName;
    ASSERT_TRUE(fs::exists(file));
    auto const others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(file).permissions() & others, fs::perms::none);
    fs::remove_all(dataDir);
}
