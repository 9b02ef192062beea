#pragma once

#include "platform/http/Forward.h"

#include <cstddef>
#include <ostream>
#include <string_view>

namespace app {

class Driver;

// The driver's `server NAME JSON`: posts JSON (default {}) to the local
// server's control door, /_control/NAME, with the run's token from the
// setting `server_control_token`, waits for the answer (in real time,
// bounded as a frame's wait is) and says what the server answered. The
// token is never printed or logged; without it nothing is sent.
class ServerControl {
public:
    static constexpr std::string_view TokenSetting = "server_control_token";
    static constexpr char const* TokenHeader = "X-Control-Token";
    // What of the server's answer is printed.
    static constexpr std::size_t ShownAnswerLength = 200;

    // Answers go to `out`, the driver's print.
    static void Install(Driver& driver, platform::http::Transport& transport, std::ostream& out);
};

}
