/*
 * Runs the server command through a real driver with a scripted transport, and compares both what
 * was posted and what was printed. The first test goes through a table of server replies with the
 * token set. The second covers the refusals that must leave the transport untouched.
 */
#include "app/ServerControl.h"

#include "app/Driver.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/http/FakeTransport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace app {
namespace {

using platform::http::FakeReply;

// The driver is declared last and so destroyed first, while the transport and stream its command
// refers to still exist. The settings are made current before the engine and driver are built.
class ServerControlTest : public ::testing::Test {
protected:
    ServerControlTest()
    {
        engine.Log().SetEcho(false);
        settings.Set("server_base_url", "http://127.0.0.1:4567");
        ServerControl::Install(driver, transport, out);
    }
    // Clears the stream first, so the result holds this command's output alone. The driver repeats
    // the command line after "> ", which the expected texts include.
    std::string Answer(std::string const& line)
    {
        out.str("");
        driver.Execute(line);
        return out.str();
    }

    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope { settings };
    platform::engine::Engine engine;
    platform::http::FakeTransport transport;
    std::ostringstream out;
    Driver driver { engine, out };
};

// What the server answered is what the command says, whatever was meant.
TEST_F(ServerControlTest, SaysWhatTheServerAnswered)
{
    settings.Set(ServerControl::TokenSetting, "f00d");
    // A null answer marks the reply that is checked by its properties instead of its exact text.
    struct Case {
        char const* line;
        FakeReply reply;
        char const* url;
        char const* body;
        char const* answer;
    } const cases[] = {
        { "server clock {\"advance\":600}", FakeReply::Ok("{\"ok\":true,\"now\":\"2027-01-01 00:10:00\"}"), "http://127.0.0.1:4567/_control/clock",
            "{\"advance\":600}", "server clock: done, {\"ok\":true,\"now\":\"2027-01-01 00:10:00\"}\n" },
        { "server reset", FakeReply::Ok("{\"ok\":true}"), "http://127.0.0.1:4567/_control/reset", "{}", "server reset: done, {\"ok\":true}\n" },
        { "server raid {\"phase\":9}", FakeReply::Status(400, "{\"error\":\"raid: 'phase' must be 0 to 4\"}"), "http://127.0.0.1:4567/_control/raid",
            "{\"phase\":9}", "server raid: refused with status 400, {\"error\":\"raid: 'phase' must be 0 to 4\"}\n" },
        { "server clock {}", FakeReply::Error("Couldn't connect to server"), "http://127.0.0.1:4567/_control/clock", "{}",
            "server clock: no answer (Couldn't connect to server)\n" },
        { "server log", FakeReply::Ok("\x1b]0;title\x07" + std::string(300, 'x')), "http://127.0.0.1:4567/_control/log", "{}", nullptr },
    };
    for (auto const& c : cases) {
        // Empties the record of posts, so the count of 1 below is for this case and not a running
        // total.
        transport.ClearPosted();
        // The reply has to be in place before the command runs, because the command waits for its
        // answer within the same call.
        transport.Script(c.reply);
        std::string const printed = Answer(c.line);
        ASSERT_EQ(transport.Posted().size(), 1u) << c.line;
        auto const& posted = transport.Posted().front();
        EXPECT_EQ(posted.url, c.url);
        EXPECT_EQ(posted.body, c.body);
        EXPECT_EQ(posted.contentType, "application/json");
        // The whole header list is compared, so an extra header would fail the test as well as a
        // missing token.
        EXPECT_EQ(posted.headers, (std::vector<platform::http::Transport::Header> { { "X-Control-Token", "f00d" } }));
        EXPECT_EQ(printed.find("f00d"), std::string::npos) << "the token is never shown: " << printed;
        // The last reply holds an escape sequence and 300 letters. Its output must have no raw
        // escape character, must show the "..." of a cut, and must stay under 300 characters with
        // the repeated command line included.
        if (c.answer)
            EXPECT_EQ(printed, std::string("> ") + c.line + "\n" + c.answer);
        else
            EXPECT_TRUE(printed.find("\x1b") == std::string::npos && printed.find("...") != std::string::npos && printed.size() < 300) << printed;
    }
}

// Without the token, or with a name that would leave the control door's
// path, nothing is sent and the player is told why.
TEST_F(ServerControlTest, RefusesWithoutTheTokenOrWithABadName)
{
    // No token is set yet, and the name is a good one, so the token is the sole reason for this
    // refusal.
    EXPECT_EQ(Answer("server clock {\"advance\":600}"),
        "> server clock {\"advance\":600}\nserver clock: nothing sent, the setting server_control_token (the local server's control token) is not set\n");
    // With the token now set, the refusals below can come only from the names: an empty one, and
    // three with '.', '/' or '?' in them.
    settings.Set(ServerControl::TokenSetting, "f00d");
    for (char const* line : { "server", "server ../catalogue/x {}", "server clock?x=1 {}", "server a/b" }) {
        EXPECT_NE(Answer(line).find("server needs a door name of letters, digits or _"), std::string::npos) << line;
    }
    // Nothing was cleared on the way, so this covers the command without a token too.
    EXPECT_TRUE(transport.Posted().empty());
}

}
}
