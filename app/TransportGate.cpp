/*
 * Alternates polls and short waits until the transport has nothing in flight or the bound runs
 * out.
 */
#include "app/TransportGate.h"

#include "platform/http/Transport.h"

#include <algorithm>

namespace app {

void TransportGate::Wait(platform::http::Transport& transport, std::chrono::milliseconds bound)
{
    using Clock = std::chrono::steady_clock;
    transport.Poll();
    auto const deadline = Clock::now() + bound;
    while (transport.InFlight() > 0) {
        // Rounded up, so 0.4 ms left still waits 1 ms rather than returning early.
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= std::chrono::milliseconds::zero())
            return;
        transport.Wait(std::min(left, std::chrono::milliseconds(100)));
        transport.Poll();
    }
}

}
