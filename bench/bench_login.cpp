// The whole login round over loopback, registration excluded: from the
// title's tap with a stored user id to logged in (app info, login, the asset
// catalogue, the 28 master tables, the game-start records, the link pass),
// against the local server on its own threads, so the CPU column is the
// client's. Arg: the fixture world's master tables as they are (1) or with
// every table's rows ten times over (10).
// Goal: client CPU under 50 ms for the world as it is, printed beside
// MasterParse, the parse and link of the same 28 tables alone (no road, no
// requests), measured in the same run.
#include "app/FirstScene.h"
#include "app/TransportGate.h"
#include "bench/RatioReporter.h"
#include "data/DB.h"
#include "data/DataElementUtil.h"
#include "data/player/User.h"
#include "foundation/SceneManagerUtil.h"
#include "net/APIManager.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/http/Transport.h"
#include "platform/storage/PreferenceStore.h"
#include "screens/title/TitleMenu.h"
#include "server/ServerTestClient.h"
#include "ui/MenuController.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Brenmar::Data::DB;

std::string const Source = bench::SourceTree().string();

std::string ReadFile(fs::path const& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The fixture world with each master table's rows `times` over, in a folder of its own.
fs::path World(int times)
{
    fs::path const from = fs::path(Source) / "server" / "fixtures";
    if (times == 1)
        return from;
    fs::path const to = fs::temp_directory_path() / ("brenmar_bench_login_" + std::to_string(::getpid()) + "_x" + std::to_string(times));
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    for (auto const& entry : fs::directory_iterator(to / "master")) {
        auto json = boost::json::parse(ReadFile(entry.path()));
        auto& rows = json.as_object()["ls"].as_array();
        boost::json::array grown;
        for (int i = 0; i < times; ++i)
            grown.insert(grown.end(), rows.begin(), rows.end());
        rows = std::move(grown);
        std::ofstream(entry.path()) << boost::json::serialize(json);
    }
    return to;
}

void LoginRound(benchmark::State& state)
{
    int const times = static_cast<int>(state.range(0));
    fs::path const world = World(times);
    Brenmar::Server::ServerOptions options;
    options.catalogue = Source + "/assets/catalogue";
    Brenmar::Server::ServerTestClient server(world, options);
    platform::Settings settings;
    settings.Set("server_base_url", server.Server().BaseUrl());
    settings.Set("signing_key", Brenmar::Server::ServerTestClient::Key);
    settings.Set("asset_root", Source + "/assets/package");
    settings.Set("db_manifest", Source + "/assets/editor/db_manifest.json");
    platform::Current<platform::Settings>::Scope settingsScope(settings);
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.Services().GetOrCreate<platform::storage::PreferenceStore>().SetString(DB::UserIdKey, "1");
    app::FirstScene::Register(engine);
    engine.LoadScene(app::FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes);
    auto step = [&engine] {
        if (auto* manager = Brenmar::Net::APIManager::Instance())
            app::TransportGate::Wait(manager->GetTransport()); // the loopback answer takes real time; the frames must not outrun it
        engine.Step(1.0f / 30.0f);
    };
    // The title the start-up or the last logout opened, once it takes taps.
    auto readyTitle = [&]() -> Brenmar::Menu::TitleMenu* {
        for (int frame = 0; frame < 300 && !(Brenmar::SceneManagerUtil::IsLoaded("TitleMenu") && Brenmar::Menu::MenuController::IsUIEnable());
             ++frame)
            step();
        return engine.FindFirstObjectOfType<Brenmar::Menu::TitleMenu>();
    };

    std::size_t units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* title = readyTitle();
        state.ResumeTiming();
        if (!title) {
            state.SkipWithError("no title screen");
            return;
        }
        title->OnScreenButtonTapped();
        int frames = 0;
        while (!(DB::User() && DB::User()->InitializeLoadCompleted && Brenmar::Menu::MenuController::IsUIEnable()) && frames++ < 3000)
            step();
        units = DB::UnitDatas().size();
        state.PauseTiming();
        DB::OnUserLogout();
        for (int frame = 0; frame < 3; ++frame)
            step();
        state.ResumeTiming();
    }
    if (units == 0)
        state.SkipWithError("the login did not complete");
    state.counters["unit_rows"] = static_cast<double>(units);
    if (times != 1)
        fs::remove_all(world);
}
BENCHMARK(LoginRound)->ArgName("world")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void MasterParse(benchmark::State& state)
{
    std::map<std::string, std::string, std::less<>> texts;
    for (auto const& entry : fs::directory_iterator(fs::path(Source) / "server" / "fixtures" / "master"))
        texts[entry.path().stem().string()] = ReadFile(entry.path());
    platform::engine::Engine engine;
    engine.Log().SetEcho(false);
    auto& db = engine.CreateObject("DB").AddComponent<DB>();
    for (auto _ : state) {
        DB::ParseMasters([&](std::string_view api) -> std::optional<std::string_view> {
            auto found = texts.find(api);
            return found == texts.end() ? std::nullopt : std::optional<std::string_view>(found->second);
        });
        Brenmar::Data::DataElementUtil::OnRegisteredAllDataLayzSetup();
        state.PauseTiming();
        db.OnReleaseAllDatas();
        state.ResumeTiming();
    }
}
BENCHMARK(MasterParse)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    bench::RatioReporter reporter({ { "LoginRound/world:1/real_time", "MasterParse",
        [](double login, double parse) {
            std::printf("login round, fixture world: %.2f ms client CPU (goal < 50 ms); %.1fx the master parse and link alone (%.2f ms)\n", login,
                login / parse, parse);
        },
        bench::RatioReporter::Clock::Cpu } });
    return bench::RatioReporter::Main(argc, argv, reporter);
}
