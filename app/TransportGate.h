#pragma once

#include "platform/http/Forward.h"

#include <chrono>

namespace app {

// A replay's frame gate: before game time moves on, the frame waits (in real
// time, bounded) until the transport has nothing in flight. An answer from
// a local server then reaches the road on the frame after its request
// however fast the frames run, so a replay prints the same every time; a
// server slower than the bound lets the frame go on, and the road's own
// time-out (in game time) takes over.
class TransportGate {
public:
    static constexpr std::chrono::milliseconds DefaultBound { 10000 };

    static void Wait(platform::http::Transport& transport, std::chrono::milliseconds bound = DefaultBound);
};

}
