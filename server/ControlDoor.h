#pragma once

#include "server/HttpMessage.h"

#include <optional>
#include <string>

namespace Brenmar::Server {

// Who may use /_control/: a process that read this run's token (written
// beside the port file, readable by its owner only), speaking to the
// loopback address and port by name, with a JSON body. A browser page on
// the same machine can send neither the token header nor, without asking
// first, a JSON content type, and names its own host.
class ControlDoor {
public:
    static constexpr char const* TokenHeader = "X-Control-Token";

    ControlDoor(); // with a fresh random token
    void SetPort(int port) { m_host = "127.0.0.1:" + std::to_string(port); }
    std::string const& Token() const { return m_token; }

    struct Refusal {
        int status;
        std::string reason;
    };
    std::optional<Refusal> Check(HttpRequest const& request) const;

private:
    std::string m_token;
    std::string m_host;
};

}
