#include "server/ServerOptions.h"

#include <charconv>
#include <string_view>

namespace Brenmar::Server {

char const* ServerOptions::Usage()
{
    return "usage: brenmar_server [--port N] [--port-file FILE] [--fixtures DIR] [--catalogue DIR]\n"
           "                      [--signing-key KEY] [--script FILE] [--log-file FILE] [--quiet]\n";
}

std::optional<ServerOptions> ServerOptions::Parse(
    int argc, char const* const* argv, std::string const& environmentKey, std::string& error)
{
    ServerOptions options;
    if (!environmentKey.empty())
        options.signingKey = environmentKey;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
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
            if (value.empty()) {
                error = "--signing-key must not be empty";
                return std::nullopt;
            }
            options.signingKey = value;
        } else if (flag == "--script") {
            options.scriptFile = value;
        } else if (flag == "--log-file") {
            options.logFile = value;
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
    }
    return options;
}

}
