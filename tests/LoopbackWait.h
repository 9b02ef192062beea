#pragma once

// The one wait of the tests that run the client against the local server:
// before a frame, the answers in flight are waited for in real time, bounded
// by app::TransportGate (10 s), so however loaded the machine is an answer
// reaches the road on the frame after its request and the game's clock,
// stepped by hand, never outruns the server.
#include "app/TransportGate.h"
#include "platform/http/Transport.h"

#include <chrono>

namespace Brenmar::Testing {

inline void WaitForAnswers(platform::http::Transport& transport, std::chrono::milliseconds bound = app::TransportGate::DefaultBound)
{
    app::TransportGate::Wait(transport, bound);
}

}
