#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

namespace Brenmar::Server {

// The home screen's badges: the badge fixture (its raid part names the
// running raid's phase; a fixture folder of its own reaches any phase), with
// the count of presents waiting taken from the player's mailbox.
class BadgeHandlers {
public:
    static Answer BadgeInfo(ApiCall const& call);
};

}
