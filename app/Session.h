#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform::engine {
class Engine;
}

namespace app {

struct SessionOptions {
    std::string dataDir;
    std::optional<std::string> settingsFile;
    std::optional<std::string> scriptFile;
    // The asset folder (with package/ and editor/ in it); empty: the setting
    // `assets_dir`, else the first `assets` folder at or above the executable's.
    std::string assetsDir;
    // Frames are paced to real time and the device clock is the real one.
    // The app does this for a person at the terminal, and for scripts with
    // --realtime; otherwise frames run as fast as they can.
    bool realTime { false };
    // The terminal's input, read between frames while the game runs on
    // (the app's own run); -1: commands come from `in`, line by line.
    int liveInputFd { -1 };
    // Log lines also go to stderr.
    bool echoLog { false };
    // --seed N: the game's one random source starts from N (the engine's own
    // default seed otherwise), so a run replays with other draws.
    std::optional<std::uint64_t> seed;
    // --help or -h: print Usage() and leave.
    bool help { false };
    // For tests: called with the engine each time the driver has shown the
    // player's view, so a test can look at every state a script reaches.
    std::function<void(platform::engine::Engine&)> onShown;
    // For tests: called before each frame of a script, once the answers in
    // flight have come, with the game's unscaled seconds so far, so a
    // loopback server's clock can move with it.
    std::function<void(double)> beforeFrame;

    // Parses the command line; on a bad one returns nullopt and writes why to `error`.
    static std::optional<SessionOptions> Parse(std::vector<std::string> const& arguments, std::string& error);
    // The command line and the driver's commands.
    static std::string Usage();
};

// One run of the client: settings, the engine, the first scene, then the
// terminal driver on the script (or `in`) until quit. Returns the process
// exit code.
class Session {
public:
    static constexpr int FramesToSettle = 2; // the first scene's load, then its start steps
    // The preference store's file in the data folder.
    static constexpr char const* PreferenceFileName = "preferences.sqlite";

    static int Run(SessionOptions const& options, std::istream& in, std::ostream& out, char const* const* environment = nullptr);

    // The first folder named `assets` holding package/, at `start` or above
    // it; nullopt when there is none.
    static std::optional<std::filesystem::path> FindAssetsAbove(std::filesystem::path start);
};

}
