#include "app/Session.h"

#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/UiDriver.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace app {

std::optional<SessionOptions> SessionOptions::Parse(std::vector<std::string> const& arguments, std::string& error)
{
    SessionOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string const& argument = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        std::optional<std::string> given;
        if (argument == "--data-dir") {
            if (!(given = value()))
                return std::nullopt;
            options.dataDir = *given;
        } else if (argument == "--settings") {
            if (!(given = value()))
                return std::nullopt;
            options.settingsFile = *given;
        } else if (argument == "--script") {
            if (!(given = value()))
                return std::nullopt;
            options.scriptFile = *given;
        } else if (argument == "--verbose") {
            options.echoLog = true;
        } else {
            error = "unknown option '" + argument + "' (usage: brenmar --data-dir DIR [--settings FILE] [--script FILE] [--verbose])";
            return std::nullopt;
        }
    }
    return options;
}

int Session::Run(SessionOptions const& options, std::istream& in, std::ostream& out, char const* const* environment)
{
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope(settings);
    platform::engine::Engine engine;
    engine.Log().SetEcho(options.echoLog);
    // The phone's data folder and preference store, the engine's; opened
    // below once the settings are read.
    auto& files = engine.Services().Emplace<platform::storage::Files>();
    auto& preferences = engine.Services().Emplace<platform::storage::PreferenceStore>();

    // The settings file and the environment override the shipped values; a
    // missing file is logged and the defaults serve.
    if (options.settingsFile)
        settings.LoadFile(*options.settingsFile);
    if (environment)
        settings.LoadEnvironment(environment);
    if (!options.dataDir.empty())
        settings.Set("data_dir", options.dataDir);
    // Without a data folder the preferences live in memory for this run.
    if (auto const dataDir = settings.GetString("data_dir", ""); !dataDir.empty()) {
        files.SetPersistentDataPath(dataDir);
        preferences.Open(files.Resolve(PreferenceFileName));
    }

    Driver driver(engine, out);
    if (options.realTime) {
        engine.GetTime().SetDeviceClock([] { return std::chrono::system_clock::now(); });
        auto next = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        driver.SetPace([next](float seconds) {
            *next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
            auto const now = std::chrono::steady_clock::now();
            if (*next > now)
                std::this_thread::sleep_until(*next);
            else
                *next = now; // behind (a slow frame): don't rush to catch up
        });
    }

    UiDriver::Install(driver, engine);
    FirstScene::Register(engine);
    engine.LoadScene(FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
    driver.RunFrames(FramesToSettle);
    driver.Look();

    if (options.scriptFile) {
        std::ifstream script(*options.scriptFile);
        if (!script) {
            out << "cannot read the script '" << *options.scriptFile << "'\n";
            return 2;
        }
        driver.Run(script);
    } else {
        driver.Run(in);
    }
    return 0;
}

}
