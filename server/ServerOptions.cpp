/*
 * Builds the server's options from the command line, the environment key and the files the flags
 * name. The flags are read first, with the settings file, key file and command-line key only
 * noted; the key sources are then applied from weakest to strongest, each overwriting the last. A
 * failure sets `error` and returns nothing, so no half-filled options reach the caller.
 */
#include "server/ServerOptions.h"

#include "platform/core/Settings.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace Brenmar::Server {

char const* ServerOptions::Usage()
{
    return "usage: brenmar_server [--port N] [--port-file FILE] [--fixtures DIR] [--catalogue DIR]\n"
           "                      [--settings FILE] [--signing-key-file FILE] [--script FILE]\n"
           "                      [--log-file FILE] [--state FILE] [--quiet]\n"
           "The port file gets a sibling FILE.token: the token /_control/ requests carry.\n"
           "--state keeps accounts and players' changes in an SQLite file across restarts\n"
           "(without it they live in memory).\n";
}

namespace {

// The key is the file's first line without its line end.
std::optional<std::string> ReadKeyFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string key;
    // getline fails on an empty file, while a file holding just a line end passes here and is
    // turned down by the later empty check.
    if (!file || !std::getline(file, key))
        return std::nullopt;
    if (!key.empty() && key.back() == '\r')
        key.pop_back();
    if (key.empty())
        return std::nullopt;
    return key;
}

}

std::optional<ServerOptions> ServerOptions::Parse(
    int argc, char const* const* argv, std::string const& environmentKey, std::string& error)
{
    ServerOptions options;
    std::string settingsFile;
    std::string keyFile;
    std::string commandLineKey;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // The one flag without a value, so it must be handled before the check that another
        // argument follows.
        if (flag == "--quiet") {
            options.echoLog = false;
            continue;
        }
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        std::string_view value = argv[++i];
        if (flag == "--port") {
            int port = -1;
            auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first character it cannot use, so `80x` parses as 80 and
            // only the `end` test rejects it. `-1` parses fully and falls to the range test; 0 is
            // allowed and means a free port.
            if (status != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                error = "--port needs a number 0..65535";
                return std::nullopt;
            }
            options.port = port;
        } else if (flag == "--port-file") {
            options.portFile = value;
        } else if (flag == "--fixtures") {
            options.fixtures = std::string(value);
        } else if (flag == "--catalogue") {
            options.catalogue = std::string(value);
        } else if (flag == "--signing-key") {
            // An empty key must be refused here, since further down an empty `commandLineKey`
            // means the flag was not given.
            if (value.empty()) {
                error = "--signing-key must not be empty";
                return std::nullopt;
            }
            commandLineKey = value;
            options.warnings.push_back(
                "--signing-key shows the key to every local user; use --signing-key-file or BRENMAR_SIGNING_KEY");
        } else if (flag == "--signing-key-file") {
            keyFile = value;
        } else if (flag == "--settings") {
            settingsFile = value;
        } else if (flag == "--script") {
            options.scriptFile = value;
        } else if (flag == "--log-file") {
            options.logFile = value;
        } else if (flag == "--state") {
            // An empty `stateFile` means state lives in memory, so accepting an empty value would
            // silently drop persistence the caller asked for.
            if (value.empty()) {
                error = "--state needs a file name";
                return std::nullopt;
            }
            options.stateFile = std::string(value);
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
    }
    // Keys are settled after the loop, so the order of the flags on the command line does not
    // affect which source wins.
    if (!settingsFile.empty()) {
        platform::Settings settings;
        if (!settings.LoadFile(settingsFile)) {
            error = "cannot read settings file " + settingsFile;
            return std::nullopt;
        }
        options.signingKey = settings.GetString("signing_key", options.signingKey);
    }
    if (!environmentKey.empty())
        options.signingKey = environmentKey;
    // An unreadable key file ends the parse instead of leaving a weaker source's key in force.
    if (!keyFile.empty()) {
        auto key = ReadKeyFile(keyFile);
        if (!key) {
            error = "cannot read a key from " + keyFile;
            return std::nullopt;
        }
        options.signingKey = *key;
    }
    if (!commandLineKey.empty())
        options.signingKey = commandLineKey;
    return options;
}

}
