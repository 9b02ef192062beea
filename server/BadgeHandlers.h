#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <string_view>

namespace Brenmar::Server {

// The home screen's badges: the badge fixture (its raid part names the
// running raid's phase; a fixture folder of its own reaches any phase), with
// the count of presents waiting taken from the player's mailbox.
class BadgeHandlers {
public:
    // The player's mailbox section, named like the API that answers it.
    static constexpr std::string_view MailboxSection = "PresentList";

    static Answer BadgeInfo(ApiCall const& call);
};

}
