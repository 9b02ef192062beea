/*
 * Plays whole client runs through Session::Run, with string streams in place of the terminal, and
 * checks what is printed, the exit code and the files left behind. The golden suite takes its
 * cases from the scripts found on disk, so a new .script with its .expected file becomes a test
 * without a code change. Data folders carry the process id in their names, so test processes
 * running side by side do not share them.
 */
#include "app/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing .expected file shows up as a
// failed comparison rather than an exception.
std::string ReadFile(fs::path const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The path leads into the source tree, so regenerated golden files land beside their scripts.
fs::path const Sessions = fs::path(BRENMAR_SOURCE_DIR) / "app" / "testdata" / "sessions";

// A data folder of its own for one test, emptied before and removed after.
class FreshFolder {
public:
    explicit FreshFolder(std::string const& name)
        : m_path(fs::path(::testing::TempDir()) / ("brenmar_" + name + "_" + std::to_string(::getpid())))
    {
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~FreshFolder() { fs::remove_all(m_path); }
    fs::path const& Path() const { return m_path; }

private:
    fs::path m_path;
};

// The exit code check does not stop the test, so the caller still gets the text and can look at
// it. No environment is passed, which leaves Run with its default null.
std::string RunSession(app::SessionOptions const& options, std::string const& input = {}, int expectedExit = 0)
{
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(options, in, out), expectedExit) << out.str();
    return out.str();
}

std::vector<std::string> SessionNames()
{
    std::vector<std::string> names;
    for (auto const& entry : fs::directory_iterator(Sessions)) {
        if (entry.path().extension() == ".script")
            names.push_back(entry.path().stem().string());
    }
    // The order of directory_iterator is unspecified; sorting keeps the test order the same
    // between machines.
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenSession : public ::testing::TestWithParam<std::string> { };

}

// Each NAME.script in testdata/sessions is played and its whole print
// compared with NAME.expected; regenerate with BRENMAR_UPDATE_GOLDEN=1 after
// a deliberate change of what the player sees.
TEST_P(GoldenSession, PrintsWhatThePlayerSeesAfterEachCommand)
{
    FreshFolder data("golden_" + GetParam());
    app::SessionOptions options;
    options.dataDir = data.Path().string();
    options.settingsFile = "no-such-settings.ini"; // relative: the golden text must not hold a checkout path
    options.scriptFile = (Sessions / (GetParam() + ".script")).string();
    // No server answers there: a session that asks one meets the road's failure, the same every run.
    char const* const environment[] = { "BRENMAR_SERVER_BASE_URL=http://127.0.0.1:1", nullptr };
    std::istringstream in;
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(options, in, out, environment), 0) << out.str();
    // The HTTP client names how long a refused connection took; that figure varies.
    std::string const printed = std::regex_replace(out.str(), std::regex("after [0-9]+ ms"), "after N ms");

    fs::path const golden = Sessions / (GetParam() + ".expected");
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // it is read back below, and an updating run compares the text with itself.
    if (std::getenv("BRENMAR_UPDATE_GOLDEN"))
        std::ofstream(golden) << printed;
    EXPECT_EQ(printed, ReadFile(golden));
}

// The script's stem becomes the test's name, and GoogleTest accepts letters, digits and
// underscores there, so a script called two-taps.script would not do.
INSTANTIATE_TEST_SUITE_P(Sessions, GoldenSession, ::testing::ValuesIn(SessionNames()),
    [](auto const& info) { return info.param; });

TEST(Session, BadOptionsAMissingScriptAndAMissingAssetFolderAreReported)
{
    std::string error;
    EXPECT_FALSE(app::SessionOptions::Parse({ "--data-dir" }, error));
    EXPECT_EQ(error, "--data-dir needs a value");
    EXPECT_FALSE(app::SessionOptions::Parse({ "--fly" }, error));
    EXPECT_NE(error.find("unknown option '--fly'"), std::string::npos);
    // No digits, a sign, trailing text, and 2^64, which is one more than 64 bits can hold; the
    // largest value that fits is parsed below.
    for (char const* bad : { "", "-1", "7x", "18446744073709551616" }) {
        EXPECT_FALSE(app::SessionOptions::Parse({ "--seed", bad }, error)) << bad;
        EXPECT_EQ(error, std::string("--seed needs a whole number from 0 to 18446744073709551615, not '") + bad + "'");
    }
    EXPECT_FALSE(app::SessionOptions::Parse({ "--seed" }, error));
    EXPECT_EQ(error, "--seed needs a value");
    auto seeded = app::SessionOptions::Parse({ "--seed", "18446744073709551615" }, error);
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->seed, std::optional<std::uint64_t>(18446744073709551615ULL));
    EXPECT_FALSE(app::SessionOptions::Parse({}, error)->seed) << "no --seed keeps the engine's own seed";
    for (char const* help : { "--help", "-h" }) {
        auto options = app::SessionOptions::Parse({ "--script", "x", help }, error);
        ASSERT_TRUE(options);
        EXPECT_TRUE(options->help);
    }
    std::string const usage = app::SessionOptions::Usage();
    EXPECT_NE(usage.find("--realtime"), std::string::npos);
    EXPECT_NE(usage.find("--seed N"), std::string::npos);
    EXPECT_NE(usage.find("tap NAME | tap X Y"), std::string::npos) << "the driver's commands are listed too";
    EXPECT_NE(usage.find("server NAME [JSON]"), std::string::npos);
    EXPECT_NE(usage.find("lines starting with # are comments"), std::string::npos);

    FreshFolder data("options");
    // Parsing succeeds although the script does not exist: the file is looked for when the session
    // runs, which then leaves with exit code 2.
    auto options = app::SessionOptions::Parse({ "--data-dir", data.Path().string(), "--script", "/nonexistent/x.script" }, error);
    ASSERT_TRUE(options);
    EXPECT_NE(RunSession(*options, {}, 2).find("cannot read the script"), std::string::npos);

    options->scriptFile.reset();
    options->assetsDir = (data.Path() / "no-assets").string();
    // The whole print is compared, so the run must stop at the missing package folder with no
    // other output, not even an echo of the look command.
    EXPECT_EQ(RunSession(*options, "look\n", 2), "brenmar: the asset folder '" + options->assetsDir + "' has no package folder\n");
}

TEST(Session, FindsTheAssetFolderAboveAStartingFolder)
{
    FreshFolder root("assets");
    fs::create_directories(root.Path() / "assets" / "package");
    fs::create_directories(root.Path() / "build" / "app");
    // The search starts two levels down and climbs to root; the next check shows that the starting
    // folder itself counts.
    EXPECT_EQ(app::Session::FindAssetsAbove(root.Path() / "build" / "app"), root.Path() / "assets");
    EXPECT_EQ(app::Session::FindAssetsAbove(root.Path()), root.Path() / "assets");
    fs::remove_all(root.Path() / "assets" / "package");
    // The search climbs on above root, so this holds as long as no folder above the temporary
    // directory has an assets/package of its own.
    EXPECT_EQ(app::Session::FindAssetsAbove(root.Path() / "build" / "app"), std::nullopt) << "an assets folder without a package is not it";
}

TEST(Session, ReadsCommandsFromTheTerminalWhenNoScriptIsGiven)
{
    app::SessionOptions options;
    // There is no quit here: the end of the input also ends the run with exit code 0.
    std::string const printed = RunSession(options, "step 2\n");
    EXPECT_NE(printed.find("> step 2\n-- frame "), std::string::npos) << printed;
    EXPECT_NE(printed.find("screen TitleMenu\n"), std::string::npos) << "the first print waits for the first screen";
}

// Keys are named, values never: a mistyped key would be silently ignored,
// and an empty signing key or address would fail every request.
TEST(Session, WarnsAboutUnknownSettingsAndEmptyMustHaveValues)
{
    FreshFolder data("settings");
    fs::path const file = data.Path() / "settings.ini";
    // The value of server_base_url is two spaces and still counts as empty. The misspelt key is on
    // the third line, which the warning has to name.
    std::ofstream(file) << "signing_key=\nserver_base_url =  \nsever_base_url=http://secret-host\nweb_content_host=example.org\n";
    app::SessionOptions options;
    options.settingsFile = file.string();
    std::string const printed = RunSession(options, "quit\n");
    EXPECT_NE(printed.find("warning: Settings: '" + file.string() + "' line 3: unknown key 'sever_base_url', ignored by the game"), std::string::npos) << printed;
    EXPECT_NE(printed.find("warning: Settings: 'signing_key' is set but empty"), std::string::npos) << printed;
    EXPECT_NE(printed.find("warning: Settings: 'server_base_url' is set but empty"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("web_content_host"), std::string::npos) << "known keys are not mentioned";
    EXPECT_EQ(printed.find("secret-host"), std::string::npos) << "values are never shown";
}

TEST(Session, KeepsItsPreferencesInOneOwnerOnlyFileOfTheDataFolder)
{
    FreshFolder data("data");
    app::SessionOptions options;
    // The client folder does not exist yet, so the run has to create it, and the permissions
    // checked below are the client's doing rather than the test's.
    options.dataDir = (data.Path() / "client").string();
    RunSession(options, "quit\n");
    fs::path const file = data.Path() / "client" / app::Session::PreferenceFileName;
    ASSERT_TRUE(fs::exists(file));
    // The mask is 077: a mode of 600 leaves nothing under it, while 644 would leave 044 and fail.
    auto const others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(file).permissions() & others, fs::perms::none);
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & others, fs::perms::none);
}
