/*
 * Turns the command line into options and runs one game session from them. A run settles its
 * settings first, then finds the asset folder, opens the preferences, sets up the driver and loads
 * the first scene, and at last reads commands from a script, a stream or a live terminal. Later
 * steps read what earlier ones stored in the settings, so their order matters. One HTTP transport
 * is shared by the API, the asset catalogue, the server command and the wait between frames.
 */
#include "app/Session.h"

#include "app/Driver.h"
#include "app/FirstScene.h"
#include "app/ServerControl.h"
#include "app/TerminalInput.h"
#include "app/TransportGate.h"
#include "app/UiDriver.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "foundation/App.h"
#include "foundation/NumberText.h"
#include "foundation/inhouse/PLFileUtility.h"
#include "foundation/inhouse/PLNetworkUtility.h"
#include "net/APIManager.h"
#include "platform/assets/RemoteCatalogue.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/http/CurlTransport.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace app {

namespace {

constexpr std::string_view AssetsDirSetting = "assets_dir";
constexpr std::string_view AssetRootSetting = "asset_root";
constexpr std::string_view DataDirSetting = "data_dir";

// Runs before the settings file and the environment are read. Most keys come from the constants of
// the classes that use them; "catalogue_url" is written out here.
void DeclareKnownSettings(platform::Settings& settings)
{
    using Brenmar::Net::APIManager;
    settings.SetKnownKeys({ APIManager::ReleaseUrlSetting, APIManager::DevelopUrlSetting, APIManager::StagingUrlSetting,
        APIManager::DebugModeSetting, APIManager::DebugResponseTimeSetting,
        Pellorin::PLNetworkUtility::SigningKeySetting, Brenmar::App::DevKeySetting, Brenmar::App::StoreAppIdSetting,
        Brenmar::App::CallbackObjectSetting, Pellorin::PLFileUtility::PasswordSetting, Pellorin::PLFileUtility::SaltSetting,
        Brenmar::Data::DBTexts::WebContentHostKey, Brenmar::Data::DBTexts::UrlGoogleStoreKey, Brenmar::Data::DBTexts::UrlAppStoreKey,
        Brenmar::Data::DB::EditorManifestSetting, DataDirSetting, AssetsDirSetting, AssetRootSetting, "catalogue_url",
        ServerControl::TokenSetting });
}

// Points the package store and the editor manifest into the asset folder
// (unless a setting names them itself); false with a message on `out` when
// there is no usable folder.
bool UseAssetFolder(SessionOptions const& options, platform::Settings& settings, std::ostream& out)
{
    namespace fs = std::filesystem;
    // The option wins over the setting. A folder named either way must hold a "package" folder
    // itself; if it doesn't, the run stops and no search is made in its place.
    std::string named = options.assetsDir.empty() ? settings.GetString(AssetsDirSetting, "") : options.assetsDir;
    fs::path folder;
    if (!named.empty()) {
        folder = named;
        // With an error code, a missing or unreadable path counts as no folder instead of
        // throwing.
        std::error_code error;
        if (!fs::is_directory(folder / "package", error)) {
            out << "brenmar: the asset folder '" << named << "' has no package folder\n";
            return false;
        }
    } else {
        std::error_code error;
        // On Linux this link leads to the running program's file. If it can't be read there is no
        // place to start from, and the search is skipped.
        fs::path const executable = fs::read_symlink("/proc/self/exe", error);
        auto found = error ? std::nullopt : Session::FindAssetsAbove(executable.parent_path());
        if (!found) {
            out << "brenmar: no asset folder found at or above " << (error ? std::string("the executable") : executable.parent_path().string())
                << "; give --assets DIR or the assets_dir setting\n";
            return false;
        }
        folder = *found;
    }
    // The two keys are settled one by one, so a setting may name the package store while the
    // manifest still comes from the folder.
    if (!settings.Has(AssetRootSetting))
        settings.Set(AssetRootSetting, (folder / "package").string());
    if (!settings.Has(Brenmar::Data::DB::EditorManifestSetting))
        settings.Set(Brenmar::Data::DB::EditorManifestSetting, (folder / "editor" / "db_manifest.json").string());
    return true;
}

}

std::string SessionOptions::Usage()
{
    std::ostringstream text;
    text << "usage: brenmar [--data-dir DIR] [--settings FILE] [--assets DIR] [--script FILE] [--realtime] [--seed N] [--verbose]\n"
            "  --data-dir DIR   the persistent data folder (preferences)\n"
            "  --settings FILE  key=value settings over the built-in values\n"
            "  --assets DIR     the asset folder (default: the assets folder at or above the executable)\n"
            "  --script FILE    replay the commands of FILE as fast as the game allows\n"
            "  --realtime       pace a script's frames to real time\n"
            "  --seed N         start the game's random draws from seed N (0 to 2^64-1)\n"
            "  --verbose        copy the log to stderr\n"
            "  -h, --help       show this and exit\n"
            "commands (from the terminal or a script):\n";
    // The command list is printed by a driver made just for the help, so it follows the commands
    // as they are registered and needs no second list here.
    platform::engine::Engine engine;
    Driver driver(engine, text);
    // Listed only: nothing is sent while the help is printed.
    platform::http::CurlTransport transport;
    ServerControl::Install(driver, transport, text);
    driver.PrintHelp(text);
    return text.str();
}

// Stops at the first bad argument with a message in `error`. When an option is repeated the last
// one wins: "--seed 1 --seed 2" gives 2. Help is only noted as a flag, so a bad option after it is
// still an error.
std::optional<SessionOptions> SessionOptions::Parse(std::vector<std::string> const& arguments, std::string& error)
{
    SessionOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string const& argument = arguments[i];
        // At most one of this pointer and the next is set. They let four options share one piece
        // of code for taking the value.
        std::string* target = argument == "--data-dir" ? &options.dataDir
            : argument == "--assets"                   ? &options.assetsDir
                                                       : nullptr;
        // These two are optional strings, so a value that was given, even an empty one, differs
        // from none.
        std::optional<std::string>* optional = argument == "--settings" ? &options.settingsFile
            : argument == "--script"                                    ? &options.scriptFile
                                                                        : nullptr;
        if (target || optional) {
            // With "--data-dir" as the sole argument, i is 0 and 1 >= 1 reports the missing value.
            // Otherwise the next argument is taken as it stands, even when it begins with dashes.
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            if (target)
                *target = arguments[++i];
            else
                *optional = arguments[++i];
        } else if (argument == "--seed") {
            if (i + 1 >= arguments.size()) {
                error = "--seed needs a value";
                return std::nullopt;
            }
            auto const& text = arguments[++i];
            // The parser reports bad text by throwing; here that becomes an ordinary option error
            // that quotes the text.
            try {
                options.seed = Brenmar::NumberText::Parse<std::uint64_t>(text);
            } catch (Brenmar::FormatError const&) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'";
                return std::nullopt;
            }
        } else if (argument == "--verbose") {
            options.echoLog = true;
        } else if (argument == "--realtime") {
            options.realTime = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            error = "unknown option '" + argument + "' (brenmar --help lists them)";
            return std::nullopt;
        }
    }
    return options;
}

std::optional<std::filesystem::path> Session::FindAssetsAbove(std::filesystem::path start)
{
    std::error_code error;
    // The start folder itself is tried first. From /opt/game/bin the search looks for
    // /opt/game/bin/assets/package, then /opt/game/assets/package, and so on up. A relative path
    // ends when its parent is empty.
    for (auto folder = start; !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "assets" / "package", error))
            return folder / "assets";
        // The parent of the root folder is the root itself, so without this an absolute path would
        // never end the loop.
        if (folder == folder.parent_path())
            break;
    }
    return std::nullopt;
}

// Returns 2 when the asset folder or the script can't be used, with the reason on `out`, and 0
// after a finished run. The locals are destroyed in reverse order: the driver goes before the
// engine, and the engine before the settings.
int Session::Run(SessionOptions const& options, std::istream& in, std::ostream& out, char const* const* environment)
{
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope(settings);
    // One HTTP client for the road and the catalogue, so a script's frames can
    // wait for it; it outlives the engine, whose road still uses it while it goes.
    auto const transport = std::make_shared<platform::http::CurlTransport>();
    platform::engine::Engine engine;
    engine.Log().SetEcho(options.echoLog);
    // Seeded before any scene is loaded, so the first scene's draws already follow from the seed.
    if (options.seed)
        engine.GetRandom().Seed(*options.seed);
    // The phone's data folder and preference store, the engine's; opened
    // below once the settings are read.
    auto& files = engine.Services().Emplace<platform::storage::Files>();
    auto& preferences = engine.Services().Emplace<platform::storage::PreferenceStore>();

    // The settings file and the environment override the shipped values; a
    // missing file is logged and the defaults serve.
    DeclareKnownSettings(settings);
    if (options.settingsFile)
        settings.LoadFile(*options.settingsFile);
    if (environment)
        settings.LoadEnvironment(environment);
    // Comes after both sources have been read, so a value given by either prevents the warning.
    // The run goes on regardless.
    settings.WarnIfEmpty({ Pellorin::PLNetworkUtility::SigningKeySetting, Brenmar::Net::APIManager::ReleaseUrlSetting });
    // Has to follow the loading above, since it reads the asset settings and fills in those still
    // absent.
    if (!UseAssetFolder(options, settings, out))
        return 2;
    // Set after the file and the environment, so the command line has the last word.
    if (!options.dataDir.empty())
        settings.Set(DataDirSetting, options.dataDir);
    // Without a data folder the preferences live in memory for this run.
    if (auto const dataDir = settings.GetString(DataDirSetting, ""); !dataDir.empty()) {
        // The folder must be set first, because the preference file's name is resolved against it
        // on the next line.
        files.SetPersistentDataPath(dataDir);
        preferences.Open(files.Resolve(PreferenceFileName));
    }

    Driver driver(engine, out);
    // The two modes exclude each other. Real time sleeps between frames and does not wait for
    // requests; otherwise frames run without sleeping, but wait for the transport. The beforeFrame
    // callback is used in the second mode only.
    if (options.realTime) {
        engine.GetTime().SetDeviceClock([] { return std::chrono::system_clock::now(); });
        // The time the next frame is due, shared so that it survives from call to call and in
        // copies of the function.
        auto next = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        // Adding to the due time, not to the present, takes the frame's own work out of the sleep:
        // with frames of 0.033 s and 10 ms of work, about 23 ms are slept.
        driver.SetPace([next](float seconds) {
            *next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
            auto const now = std::chrono::steady_clock::now();
            if (*next > now)
                std::this_thread::sleep_until(*next);
            else
                *next = now; // behind (a slow frame): don't rush to catch up
        });
    } else {
        // The transport and the callback are held by value, the engine by reference, which is
        // enough because the engine is declared before the driver and outlives it.
        driver.SetFrameGate([transport, before = options.beforeFrame, &engine] {
            TransportGate::Wait(*transport);
            // Only with nothing in flight, so every request of a frame meets the same server time.
            if (before)
                before(engine.GetTime().UnscaledTime());
        });
    }

    // Done before the first scene is loaded, so the catalogue has its transport when the scene
    // starts to work.
    platform::engine::GameService<platform::assets::RemoteCatalogue>(engine).SetTransport(transport);
    UiDriver::Install(driver, engine);
    ServerControl::Install(driver, *transport, out);
    if (options.onShown) {
        // Wraps the look hook already in place, so this has to come after the UI driver is
        // installed. The old hook is copied into the new one before it is replaced, and it writes
        // its text before onShown is called.
        driver.Hooks().look = [look = driver.Hooks().look, onShown = options.onShown, &engine](std::ostream& view) {
            if (look)
                look(view);
            onShown(engine);
        };
    }
    FirstScene::Register(engine);
    // The API gets its transport from the load callback, and only if its instance exists by then.
    // It receives a bare pointer, which stays good because this function holds the transport until
    // after the engine is gone.
    engine.LoadScene(FirstScene::Name, platform::engine::LoadSceneMode::Single, platform::engine::MakeActive::Yes,
        [transport](platform::engine::Scene*) {
            if (auto* api = Brenmar::Net::APIManager::Instance())
                api->SetTransport(transport.get());
        });

    // Declared outside the condition because the driver reads from it further down.
    std::ifstream script;
    if (options.scriptFile) {
        script.open(*options.scriptFile);
        if (!script) {
            out << "cannot read the script '" << *options.scriptFile << "'\n";
            return 2;
        }
    }
    driver.Start(FramesToSettle);
    // A script takes precedence over a live terminal. A negative descriptor means there is no
    // terminal, and the commands then come from `in`.
    if (options.scriptFile || options.liveInputFd < 0) {
        driver.Run(options.scriptFile ? static_cast<std::istream&>(script) : in);
    } else {
        TerminalInput terminal(options.liveInputFd);
        driver.RunLive(terminal);
    }
    return 0;
}

}
