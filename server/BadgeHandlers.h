#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <cstdint>

namespace Brenmar::Server {

// The home screen's badges: the badge fixture (its raid part names the
// running raid's phase; a fixture folder of its own reaches any phase), with
// the count of presents waiting taken from the player's mailbox and the
// bonus campaign's time counted down on the server's clock.
class BadgeHandlers {
public:
    static Answer BadgeInfo(ApiCall const& call);
    // Seconds left of the bonus campaign the badge fixture announces: its
    // `bns_sec` runs from the server's start, so its end is one fixed moment.
    static int64_t BonusSecondsLeft(boost::json::object const& badge, ServerTime const& time);
};

}
