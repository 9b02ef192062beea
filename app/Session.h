#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct SessionOptions {
    std::string dataDir;
    std::optional<std::string> settingsFile;
    std::optional<std::string> scriptFile;
    // The app paces frames to real time and reads the real clock; tests don't.
    bool realTime { false };
    // Log lines also go to stderr.
    bool echoLog { false };

    // Parses the command line; on a bad one returns nullopt and writes why to `error`.
    static std::optional<SessionOptions> Parse(std::vector<std::string> const& arguments, std::string& error);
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
};

}
