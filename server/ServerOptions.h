#pragma once

#include "server/ServerTime.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Brenmar::Server {

struct ServerOptions {
    // The client's default signing key: both sides must hold the same text.
    // Overridden by --signing-key or BRENMAR_SIGNING_KEY; never logged.
    static constexpr char const* DefaultSigningKey = "brenmar24";

    int port { 0 }; // 0: pick a free one
    std::filesystem::path fixtures { "server/fixtures" };
    // The remote content catalogue's files, served under /catalogue/.
    std::filesystem::path catalogue { "assets/catalogue" };
    std::string signingKey { DefaultSigningKey };
    std::string portFile;   // where the chosen port is written, when set
    std::string scriptFile; // faults to load at start, when set
    std::string logFile;    // the text log is also appended there, when set
    bool echoLog { true };
    ServerTime::Clock clock; // empty: the system clock

    // Reads the command line over the defaults; `environmentKey` (from
    // BRENMAR_SIGNING_KEY) sits between the default and --signing-key.
    static std::optional<ServerOptions> Parse(
        int argc, char const* const* argv, std::string const& environmentKey, std::string& error);
    static char const* Usage();
};

}
