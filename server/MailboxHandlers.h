#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <boost/json/object.hpp>

#include <string_view>

namespace Brenmar::Server {

// The player's mailbox, badges, box list and box deletion on the server. The mailbox
// lives in the player's section "mailbox" (its receivable `prls` and its
// `archives`), seeded from the PresentList fixture the first time it is
// needed; a receipt moves presents from one list to the other there, so the
// next present list and badge show it.
class MailboxHandlers {
public:
    static constexpr std::string_view Section = "mailbox";

    // The section, seeded when missing. Call inside PlayerState::Change.
    static boost::json::object& SeedMailbox(boost::json::object& sections, FixtureStore const& fixtures);

    static Answer PresentList(ApiCall const& call);
    // The badge fixture, with the count of presents waiting taken from the mailbox.
    static Answer BadgeInfo(ApiCall const& call);
    // The player's boxes as they stand (the fixture's until a request changed them).
    static Answer TreasureBoxList(ApiCall const& call);
    // Removes an owned box from the player's boxes; an unknown box is refused.
    static Answer DeleteBox(ApiCall const& call);
};

}
