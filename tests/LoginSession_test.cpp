// The recorded login sessions: the terminal driver plays a script against
// the local server, and its whole print is compared with the recorded one.
// A fresh device registers and plays the opening story into the tutorial
// quest; a returning player logs in with the id the device stored.
// Regenerate with BRENMAR_UPDATE_GOLDEN=1 after a deliberate change of what
// the player sees.
#include "app/Session.h"
#include "platform/storage/PreferenceStore.h"
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string const Source = BRENMAR_SOURCE_DIR;

std::string ReadFile(fs::path const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One recorded session in its own emptied folder, against a server on `fixtures`.
class LoginSession : public ::testing::Test {
protected:
    fs::path const folder = fs::path(::testing::TempDir()) / ("brenmar_login_session_" + std::to_string(::getpid()));
    fs::path const data = folder / "data";

    LoginSession()
    {
        fs::remove_all(folder);
        fs::create_directories(data);
    }
    ~LoginSession() override { fs::remove_all(folder); }

    // The device of the fixtures' own player.
    void StoreFixturePlayersId()
    {
        platform::storage::PreferenceStore preferences;
        ASSERT_TRUE(preferences.Open((data / "preferences.sqlite").string()));
        preferences.SetString("USER_ID", "1");
    }

    void Play(std::string const& fixtures, std::string const& name)
    {
        Brenmar::Server::ServerOptions options;
        options.catalogue = Source + "/assets/catalogue";
        Brenmar::Server::ServerTestClient server(fixtures, options);
        fs::path const settingsFile = folder / "settings.ini";
        std::ofstream(settingsFile) << "server_base_url=" << server.Server().BaseUrl()
                                    << "\nsigning_key=" << Brenmar::Server::ServerTestClient::Key << "\n";

        app::SessionOptions session;
        session.dataDir = data.string();
        session.settingsFile = settingsFile.string();
        session.assetsDir = Source + "/assets";
        fs::path const sessions = fs::path(Source) / "tests" / "testdata" / "sessions";
        session.scriptFile = (sessions / (name + ".script")).string();
        std::istringstream in;
        std::ostringstream out;
        EXPECT_EQ(app::Session::Run(session, in, out), 0) << out.str();

        fs::path const golden = sessions / (name + ".expected");
        if (std::getenv("BRENMAR_UPDATE_GOLDEN"))
            std::ofstream(golden) << out.str();
        EXPECT_EQ(out.str(), ReadFile(golden));
    }
};

}

// A new account starts before the tutorial battle: the opening story comes first.
TEST_F(LoginSession, AFreshDeviceRegistersAndPlaysTheOpeningIntoTheTutorialQuest) { Play(Source + "/server/fixtures", "login"); }

// The seed player's device, one session each: the login with the stored id;
// home's costume and quest browsing; refused footer tabs leaving the mark on
// home; every home entry that opens a dialog or a page sounding its tap.
class ReturningSession : public LoginSession, public ::testing::WithParamInterface<char const*> { };

TEST_P(ReturningSession, PlaysAsRecorded)
{
    StoreFixturePlayersId();
    Play(Source + "/server/fixtures", GetParam());
}

INSTANTIATE_TEST_SUITE_P(SeedPlayer, ReturningSession, ::testing::Values("returning", "home", "footer", "tapsounds"),
    [](auto const& info) { return std::string(info.param); });
