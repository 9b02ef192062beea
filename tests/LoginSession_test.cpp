// The recorded login session: the terminal driver plays a script against the
// local server (a fresh device, a fresh server), and its whole print is
// compared with the recorded one. Regenerate with BRENMAR_UPDATE_GOLDEN=1
// after a deliberate change of what the player sees.
#include "app/Session.h"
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

}

TEST(LoginSession, AFreshDeviceRegistersAndLogsInAsRecorded)
{
    Brenmar::Server::ServerOptions options;
    options.catalogue = Source + "/assets/catalogue";
    Brenmar::Server::ServerTestClient server(Source + "/server/fixtures", options);

    fs::path const folder = fs::path(::testing::TempDir()) / ("brenmar_login_session_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::path const settingsFile = folder / "settings.ini";
    std::ofstream(settingsFile) << "server_base_url=" << server.Server().BaseUrl() << "\nsigning_key=" << Brenmar::Server::ServerTestClient::Key
                                << "\n";

    app::SessionOptions session;
    session.dataDir = (folder / "data").string();
    session.settingsFile = settingsFile.string();
    session.assetsDir = Source + "/assets";
    fs::path const sessions = fs::path(Source) / "tests" / "testdata" / "sessions";
    session.scriptFile = (sessions / "login.script").string();
    std::istringstream in;
    std::ostringstream out;
    EXPECT_EQ(app::Session::Run(session, in, out), 0) << out.str();
    fs::remove_all(folder);

    fs::path const golden = sessions / "login.expected";
    if (std::getenv("BRENMAR_UPDATE_GOLDEN"))
        std::ofstream(golden) << out.str();
    EXPECT_EQ(out.str(), ReadFile(golden));
}
