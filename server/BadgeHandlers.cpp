/*
 * Answers BadgeInfo by laying the player's current counts over the API's fixture. Presents,
 * missions and raid state come from the player's kept sections, with fixtures filling in where
 * nothing is kept, while the bonus time is counted from the server's start.
 */
#include "server/BadgeHandlers.h"

#include "server/ApiCatalogue.h"
#include "server/ApiHandlers.h"
#include "server/CallFields.h"
#include "server/FixtureStore.h"
#include "server/MissionProgress.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/RaidClock.h"
#include "server/RaidControl.h"
#include "server/RaidHandlers.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <chrono>

namespace Brenmar::Server {

namespace {

std::size_t WaitingIn(boost::json::object const& mailbox)
{
    // A mailbox without a prls array counts as empty.
    auto const* presents = mailbox.if_contains("prls");
    return presents && presents->is_array() ? presents->as_array().size() : 0;
}

}

int64_t BadgeHandlers::BonusSecondsLeft(boost::json::object const& badge, ServerTime const& time)
{
    // With bns_sec 3600 and a start at 10:00, 10:20 gives 2400; at 11:30 the difference is -1800
    // and the answer 0.
    auto const length = std::chrono::seconds(UserStatus::IntOf(badge, "bns_sec"));
    auto const left = std::chrono::duration_cast<std::chrono::seconds>(time.Started() + length - time.Now());
    return std::max<int64_t>(left.count(), 0);
}

// The API's own fixture comes first: without it the server's data is at fault (DB).
Answer BadgeHandlers::BadgeInfo(ApiCall const& call)
{
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    // The mailbox as the player's requests left it, else as its fixture stands.
    std::size_t waiting = 0;
    // Runs before the sections are read, so anything it changes there shows in this answer.
    RaidHandlers::KeepClock(call, caller.account->playerId);
    auto const sections = call.players.Sections(caller.account->playerId);
    // A kept mailbox wins even when it is empty; the fixture must not bring back presents already
    // taken.
    if (auto const* mailbox = sections ? sections->if_contains(PlayerLists::Presents) : nullptr; mailbox && mailbox->is_object()) {
        waiting = WaitingIn(mailbox->as_object());
    } else if (auto const* api = ApiCatalogue::Standard().Find(PlayerLists::Presents)) {
        // A fixture that fails to load leaves the count at 0 and does not fail the answer.
        auto lookup = call.fixtures.Load(*api);
        if (lookup.fixture)
            waiting = WaitingIn(lookup.fixture->object);
    }
    auto& object = answer.Edit();
    object["pcnt"] = waiting;
    if (auto const missions = MissionProgress::Current(sections, call.fixtures))
        object["mcnt"] = MissionProgress::Waiting(*missions);
    // Reads the fixture's full length from bns_sec and overwrites it with the rest, so it may run
    // only once per answer: a second pass would take the elapsed time off again.
    object["bns_sec"] = BonusSecondsLeft(object, call.time);
    // The raid part is the player's raid state, the one RaidInfo answers from.
    auto const* raid = sections ? sections->if_contains(RaidHandlers::Section) : nullptr;
    // A player without raid state is passed on as an empty object.
    RaidClock::LayBadge(object, raid && raid->is_object() ? raid->as_object() : boost::json::object(), call.fixtures, call.time, call.raid.Phase());
    return answer;
}

}
