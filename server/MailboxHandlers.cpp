/*
 * Answers four API calls from the calling player's stored sections, which are filled from fixtures
 * on first use. The three reading handlers take their API's own fixture as the base of the answer,
 * resolve the caller, then overwrite the fields that belong to the player. Deletion changes the
 * stored boxes and builds its short result itself. Sections are reached through Change on the
 * players, and what an answer needs is copied out of the callback before the answer is filled.
 */
#include "server/MailboxHandlers.h"

#include "server/ApiCatalogue.h"
#include "server/ApiHandlers.h"
#include "server/CallingPlayer.h"
#include "server/FixtureStore.h"
#include "server/PlayerState.h"
#include "server/QuestHandlers.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/UserStatus.h"

#include <algorithm>

namespace Brenmar::Server {

namespace {

// The client named a box the server does not hold for this player.
constexpr int32_t DataInconsistency = 67;

// The fixture of another API, or an empty object when it is missing.
boost::json::object FixtureOf(FixtureStore const& fixtures, std::string_view path)
{
    auto const* api = ApiCatalogue::Standard().Find(path);
    // An API the catalogue does not know gives an empty lookup, so it ends in the same empty
    // object as a missing fixture.
    auto lookup = api ? fixtures.Load(*api) : FixtureStore::Lookup {};
    return lookup.fixture ? lookup.fixture->object : boost::json::object();
}

// Returns a copy, and an empty array when the key is absent or holds another type, so callers need
// no check of their own.
boost::json::array ArrayOf(boost::json::object const& object, std::string_view key)
{
    auto const* rows = object.if_contains(key);
    return rows && rows->is_array() ? rows->as_array() : boost::json::array();
}

// The player's mailbox as it stands, seeding it on first use.
boost::json::object MailboxOf(ApiCall const& call, Account const& account)
{
    // Filled by copy inside the callback, so the caller can move lists out of it without touching
    // the player's stored mailbox.
    boost::json::object mailbox;
    call.players.Change(account.playerId, [&](boost::json::object& sections) {
        mailbox = MailboxHandlers::SeedMailbox(sections, call.fixtures);
    });
    return mailbox;
}

// The player's boxes, seeded from the box list fixture on first use.
boost::json::array& SeedBoxes(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto& boxes = sections[QuestHandlers::BoxSection];
    // The test is for an array, not for content: a player who deleted the last box keeps an empty
    // list and is not given the fixture's boxes again.
    if (!boxes.is_array())
        boxes = ArrayOf(FixtureOf(fixtures, "TreasureBoxList"), "ls");
    return boxes.as_array();
}

}

boost::json::object& MailboxHandlers::SeedMailbox(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto& value = sections[Section];
    // A mailbox seeded from a missing fixture gets two empty lists and counts as seeded from then
    // on.
    if (!value.is_object()) {
        auto const fixture = FixtureOf(fixtures, "PresentList");
        value = boost::json::object { { "prls", ArrayOf(fixture, "prls") }, { "archives", ArrayOf(fixture, "archives") } };
    }
    return value.as_object();
}

// The API's own fixture comes first: without it the server's data is at fault (DB).
Answer MailboxHandlers::PresentList(ApiCall const& call)
{
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto caller = CallingPlayer::Of(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto mailbox = MailboxOf(call, *caller.account);
    auto& object = answer.Edit();
    object["prls"] = std::move(mailbox["prls"]);
    object["archives"] = std::move(mailbox["archives"]);
    return answer;
}

Answer MailboxHandlers::BadgeInfo(ApiCall const& call)
{
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto caller = CallingPlayer::Of(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const mailbox = MailboxOf(call, *caller.account);
    // Replaces only `pcnt`; the other badge fields stay as the fixture has them. Three rows in
    // `prls` give 3, and archived presents are not counted.
    answer.Edit()["pcnt"] = ArrayOf(mailbox, "prls").size();
    return answer;
}

Answer MailboxHandlers::TreasureBoxList(ApiCall const& call)
{
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto caller = CallingPlayer::Of(call);
    if (caller.refused)
        return std::move(*caller.refused);
    boost::json::array boxes;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) { boxes = SeedBoxes(sections, call.fixtures); });
    answer.Edit()["ls"] = std::move(boxes);
    return answer;
}

Answer MailboxHandlers::DeleteBox(ApiCall const& call)
{
    auto caller = CallingPlayer::Of(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const* ttid = call.data.if_contains("ttid");
    // Checked before the player's sections are opened, so a missing or non-integer id, such as
    // "x", changes nothing.
    if (!ttid || !ttid->is_int64()) {
        call.log.Warning("DeleteBox: 'ttid' must be a box id");
        return Answer::Error(ResultCode::Parameter);
    }
    // Carries the outcome out of the callback, since the answer is chosen after the change is
    // done.
    bool removed = false;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        auto& rows = SeedBoxes(sections, call.fixtures);
        auto const found = std::find_if(rows.begin(), rows.end(), [&](auto const& box) {
            // The type check comes first because as_object throws on a row that is not an object;
            // such rows are passed over.
            return box.is_object() && UserStatus::IntOf(box.as_object(), "ttid") == ttid->as_int64();
        });
        if (found != rows.end()) {
            rows.erase(found);
            removed = true;
        }
    });
    if (!removed) {
        call.log.Warning("DeleteBox: the player holds no such box");
        return Answer::Error(DataInconsistency);
    }
    return Answer(boost::json::object { { "result", 0 } });
}

}
