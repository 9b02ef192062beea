// brenmar_server: the local game server for `make run` and manual play.
#include "server/GameServer.h"
#include "server/ServerOptions.h"

#include "platform/core/Settings.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

extern char** environ;

namespace {

// Written beside the target and renamed, so a reader polling the file never
// sees half a line; readable by the owner only.
bool WriteSmallFile(std::string const& path, std::string const& line)
{
    std::string temporary = path + ".tmp";
    std::filesystem::remove(temporary);
    {
        std::ofstream file(temporary, std::ios::trunc);
        std::error_code error;
        std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, error);
        if (error || !(file << line << '\n' << std::flush))
            return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}

int main(int argc, char** argv)
{
    platform::Settings settings;
    settings.LoadEnvironment(environ);
    std::string error;
    auto options = Brenmar::Server::ServerOptions::Parse(argc, argv, settings.GetString("signing_key", ""), error);
    if (!options) {
        std::fprintf(stderr, "brenmar_server: %s\n%s", error.c_str(), Brenmar::Server::ServerOptions::Usage());
        return 2;
    }
    for (auto const& warning : options->warnings)
        std::fprintf(stderr, "brenmar_server: warning: %s\n", warning.c_str());

    // Signals are taken by sigwait below, not by the server's threads.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    Brenmar::Server::GameServer server(*options);
    if (!server.Start(error)) {
        std::fprintf(stderr, "brenmar_server: %s\n", error.c_str());
        return 1;
    }
    std::printf("brenmar_server: listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    // The token first: whoever sees the port may already want the door.
    if (!options->portFile.empty()
        && (!WriteSmallFile(options->portFile + ".token", server.ControlToken())
            || !WriteSmallFile(options->portFile, std::to_string(server.Port())))) {
        std::fprintf(stderr, "brenmar_server: cannot write port file %s\n", options->portFile.c_str());
        return 1;
    }

    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
