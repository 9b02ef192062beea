#pragma once

#include "server/HttpSetup.h"
#include "server/ServerTime.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Server {

struct ServerOptions {
    // The client's default signing key: both sides must hold the same text.
    // Overridden by `signing_key` of a --settings file, then by
    // BRENMAR_SIGNING_KEY, then by --signing-key-file; never logged.
    static constexpr char const* DefaultSigningKey = "brenmar24";

    int port { 0 }; // 0: pick a free one
    std::filesystem::path fixtures { "server/fixtures" };
    // The remote content catalogue's files, served under /catalogue/.
    std::filesystem::path catalogue { "assets/catalogue" };
    std::string signingKey { DefaultSigningKey };
    std::string portFile;   // where the chosen port is written, when set
    std::string scriptFile; // faults to load at start, when set
    std::string logFile;    // the text log is also appended there, when set
    // The SQLite file that keeps accounts and players' changes across
    // restarts; empty: they live in memory and end with the process.
    std::filesystem::path stateFile;
    bool echoLog { true };
    // The fixed pool of workers; 0: the machine's cores.
    std::size_t maxWorkers { 0 };
    // Past this many open connections the oldest idle one is closed.
    std::size_t maxConnections { HttpSetup::MaxConnections };
    // Longer request bodies (as decoded) are answered 413 and not read on.
    std::size_t maxBodyBytes { HttpSetup::BodyBytes };
    HttpSetup::Deadlines deadlines;
    ServerTime::Clock clock; // empty: the system clock
    // What the command line did that works but should not be done.
    std::vector<std::string> warnings;

    // Reads the command line over the defaults; `environmentKey` (from
    // BRENMAR_SIGNING_KEY) sits between the settings file and the key file.
    // --signing-key still works, with a warning: every local user can read
    // a process's command line.
    static std::optional<ServerOptions> Parse(
        int argc, char const* const* argv, std::string const& environmentKey, std::string& error);
    static char const* Usage();
};

}
