// A scripted session whose commands send requests to the local server: the
// frames run as fast as they can, and the frame gate holds game time while a
// request is in flight, so the answers land on the same frames every run.
#include "app/Driver.h"
#include "app/TransportGate.h"
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "net/testing/NetTestScope.h"
#include "platform/engine/Engine.h"
#include "platform/http/CurlTransport.h"
#include "server/ServerTestClient.h"

#include <boost/describe/class.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace Brenmar::Net;
using Brenmar::Server::ServerTestClient;

class NicknameAnswer : public APIResponse {
public:
    std::string nnm;
};
BOOST_DESCRIBE_STRUCT(NicknameAnswer, (APIResponse), (nnm))

// One replay: a fresh engine and road against `server`, a driver with the
// replay's frame gate and a `send` command, and what it printed.
std::string Replay(ServerTestClient& server, std::string const& script)
{
    Testing::NetTestScope scope;
    scope.settings.Set("server_base_url", server.Server().BaseUrl());
    platform::http::CurlTransport transport;
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    auto& manager = engine.CreateObject("APIManager").AddComponent<APIManager>();
    manager.SetTransport(&transport);

    std::ostringstream out;
    app::Driver driver(engine, out);
    driver.SetFrameGate([&transport] { app::TransportGate::Wait(transport); });
    std::vector<std::string> answers;
    driver.Hooks().look = [&](std::ostream& print) {
        for (auto const& answer : answers)
            print << "  " << answer << "\n";
    };
    driver.AddCommand({ "send", "send", "ask the server for the nickname", [&](std::string_view) {
                           auto const sentOn = engine.GetTime().FrameCount();
                           APIManager::RequestPostAPI<PlayerPostRequest, NicknameAnswer>(APIType::UserInfo, PlayerPostRequest(601),
                               [&, sentOn](PLResponse<NicknameAnswer> const& response) {
                                   answers.push_back(response.Data()->nnm + " sent on " + std::to_string(sentOn) + ", read on "
                                       + std::to_string(engine.GetTime().FrameCount()));
                               });
                           return false;
                       } });
    std::istringstream in(script);
    driver.Run(in);
    manager.SetTransport(nullptr);
    return out.str();
}

}

TEST(Replay, GivesTheSameOutputRunAfterRunWithAnswersAFixedFrameAfterTheirRequest)
{
    ServerTestClient server(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures");
    // A slow answer: without the gate it would land some frames later than a
    // quick one, and on a different frame each run.
    auto added = server.Control("fault", R"({"api":"UserInfo","kind":"delay","value":150,"times":1})");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->status, 200) << added->body;
    std::string const script = "send\nstep 1\nwait 60\nsend\nstep 2\nquit\n";

    std::string const first = Replay(server, script);
    std::string const second = Replay(server, script);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("ブレンマー sent on 0, read on 2\n"), std::string::npos) << first;
    EXPECT_NE(first.find("ブレンマー sent on 3601, read on 3603\n"), std::string::npos) << first;
}
