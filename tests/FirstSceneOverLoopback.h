#pragma once

// The client as the player starts it: the real first scene (title, screen
// stack, dialogs, DB, the loaders, the road with its own libcurl transport)
// against the local server on a free loopback port, looked at and tapped
// through the terminal driver, with the engine's clock stepped by hand.
#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/ServerControl.h"
#include "app/TransportGate.h"
#include "app/UiDriver.h"
#include "net/APIManager.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/http/CurlTransport.h"
#include "server/ServerTestClient.h"
#include "tests/LoopbackWait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace Brenmar::Testing {

class FirstSceneOverLoopback : public ::testing::Test {
protected:
    explicit FirstSceneOverLoopback(std::string const& fixtures = std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures")
        : client(fixtures, WithCatalogue())
    {
        settings.Set("server_base_url", client.Server().BaseUrl());
        settings.Set("signing_key", Server::ServerTestClient::Key);
        settings.Set("server_control_token", client.Server().ControlToken());
        engine.Log().SetEcho(false);
        app::UiDriver::Install(driver, engine);
        // The server's clock moves with the game's in the driver's frames too.
        driver.SetFrameGate([this] { client.FollowClient(engine.GetTime().UnscaledTime()); });
        app::ServerControl::Install(driver, *transport, out);
        // One HTTP client for the road and the catalogue, as the app has.
        platform::engine::GameService<platform::assets::RemoteCatalogue>(engine).SetTransport(transport);
        app::FirstScene::Register(engine);
        engine.LoadScene(app::FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes,
            [this](platform::engine::Scene*) {
                if (auto* manager = Net::APIManager::Instance())
                    manager->SetTransport(transport.get());
            });
    }
    ~FirstSceneOverLoopback() override { client.Control("reset"); }

    static Server::ServerOptions WithCatalogue()
    {
        Server::ServerOptions options;
        options.catalogue = std::string(BRENMAR_SOURCE_DIR) + "/assets/catalogue";
        return options;
    }

    // Frames of `seconds` each until `done` holds. Before each frame the
    // answers in flight are waited for (in real time, at most `gate`), so a
    // busy machine never lets the game's clock outrun the server.
    bool RunUntil(int maxFrames, std::function<bool()> const& done, float seconds = 1.0f / 30.0f,
        std::chrono::milliseconds gate = app::TransportGate::DefaultBound)
    {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            BeforeFrame(gate);
            engine.Step(seconds);
        }
        return done();
    }
    // Before a frame: the answers in flight are waited for, then the
    // server's clock takes the game's time (so a frame's requests all meet
    // the same server time).
    void BeforeFrame(std::chrono::milliseconds gate)
    {
        WaitForAnswers(*transport, gate);
        client.FollowClient(engine.GetTime().UnscaledTime());
    }
    // What the driver's `look` prints now.
    std::string Screen()
    {
        out.str("");
        driver.Look();
        return out.str();
    }

    Server::ServerTestClient client;
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope { settings };
    std::shared_ptr<platform::http::CurlTransport> transport = std::make_shared<platform::http::CurlTransport>();
    platform::engine::Engine engine;
    std::ostringstream out;
    app::Driver driver { engine, out };
};

}
