/*
 * Applies the settings a player edits, one request at a time. Each handler resolves the caller
 * first and returns that refusal at once, then range-checks the request's fields, and only then
 * opens the player's sections through the players' Change call. Icon ownership is the exception:
 * it depends on those sections, so it is judged inside the change and the refusal follows it. The
 * values end up in the user section, while seen help pages go to a section of their own that is
 * seeded on first use.
 */
#include "server/ProfileHandlers.h"

#include "server/ApiHandlers.h"
#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Brenmar::Server {

namespace {

// The only screen with a costume: the home screen.
constexpr int64_t HomeScreenType = 1;
// The progress a client may record: none, the battle tutorial, the rank tutorial, all done.
constexpr int64_t TutorialEnd = 99;
// The client's result for an icon the player does not own.
constexpr int32_t InvalidIconDataId = 83;

// The fixture's answer is fetched before anything is written, so an answer that reports failure
// leaves the player's sections as they were. For an accepted costume 3 the call ends as
// user["hm_cosid"] = 3.
Answer Store(ApiCall const& call, Account const& account, std::string_view key, int64_t value)
{
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    call.players.Change(account.playerId, [&](boost::json::object& sections) {
        UserStatus::SeedUser(sections, call.fixtures)[key] = value;
    });
    return answer;
}

}

Answer ProfileHandlers::CostumeEdit(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    // Minimum and maximum are both 1, so a value outside that range comes back empty, and an empty
    // optional compares unequal to 1. A request with 2 is refused here.
    if (CallFields::Int(call.data, "sctp", HomeScreenType, HomeScreenType) != HomeScreenType)
        return CallFields::Refuse(call, "'sctp' must be the home screen (1)");
    auto cosid = CallFields::Int(call.data, "cosid", 1, std::numeric_limits<int32_t>::max());
    // The range test must come first, since the row lookup dereferences the optional. Number 77
    // passes the range but is refused for having no row.
    if (!cosid || !MasterRows::Row(call.fixtures, "CostumeMst", "cosid", *cosid))
        return CallFields::Refuse(call, "'cosid' must be a costume of the costume table");
    return Store(call, *caller.account, "hm_cosid", *cosid);
}

Answer ProfileHandlers::TutorialUpdate(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto tutorial = CallFields::Int(call.data, "tutorial", 0, TutorialEnd);
    if (!tutorial)
        return CallFields::Refuse(call, "'tutorial' must be 0 to 99");
    auto answer = Store(call, *caller.account, "tutorial", *tutorial);
    // A help page's trigger is kept, so the next login says it was seen.
    auto const trigger = CallFields::Int(call.data, "trigger_tutorial", 1, TutorialEnd);
    // A trigger outside 1 to 99 is not an error: the request keeps its successful answer and the
    // list stays untouched.
    if (answer.Succeeded() && trigger) {
        call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
            auto& seen = SeenTriggers(sections, call.fixtures);
            if (std::find(seen.begin(), seen.end(), boost::json::value(*trigger)) == seen.end())
                seen.push_back(*trigger);
            // Sorting follows the append, so [5] with trigger 3 becomes [5,3] and then [3,5].
            // Entries must be numbers, because to_number throws on other kinds.
            std::sort(seen.begin(), seen.end(), [](boost::json::value const& a, boost::json::value const& b) { return a.to_number<int64_t>() < b.to_number<int64_t>(); });
        });
    }
    return answer;
}

// The reference points into `sections`, so use it before adding another section, which may move
// it.
boost::json::array& ProfileHandlers::SeenTriggers(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto* kept = sections.if_contains(TriggersSection);
    if (kept && kept->is_array())
        return kept->as_array();
    // Seeded from the login fixture's list, the seed player's; a registration
    // starts its own list empty.
    auto const login = MasterRows::Fixture(fixtures, "Login").value_or(boost::json::object());
    auto const* listed = login.if_contains("tutols");
    // The list is copied, because `login` is a local object that ends with this call.
    sections[TriggersSection] = listed && listed->is_array() ? listed->as_array() : boost::json::array();
    return sections[TriggersSection].as_array();
}

// Continuation bytes (10xxxxxx) are skipped, so only lead bytes add units. Five four-byte emoji
// give 10, which still fits a nickname; one more letter makes 11.
std::size_t ProfileHandlers::Utf16Units(std::string_view text)
{
    std::size_t units = 0;
    for (unsigned char byte : text) {
        // Lead bytes start a character; a four-byte one is a surrogate pair.
        if ((byte & 0xc0) != 0x80)
            units += byte >= 0xf0 ? 2 : 1;
    }
    return units;
}

Answer ProfileHandlers::UserUpdate(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const* nickname = call.data.if_contains("nnm");
    if (!nickname || !nickname->is_string() || nickname->as_string().empty()
        || Utf16Units(nickname->as_string()) > MaxNicknameUnits)
        return CallFields::Refuse(call, "'nnm' must be a nickname of 1 to 10 UTF-16 units");
    boost::json::object profile;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        UserStatus::SeedUser(sections, call.fixtures)["nnm"] = nickname->as_string();
        // Built after the nickname is stored, so the answer shows the new name.
        profile = UserStatus::Profile(call.fixtures, *caller.account, sections, call.time.Now());
    });
    boost::json::object answer { { "result", 0 } };
    for (auto const* key : { "nnm", "cmt", "age" }) {
        if (auto const* value = profile.if_contains(key))
            answer[key] = *value;
    }
    return Answer(std::move(answer));
}

Answer ProfileHandlers::IconEdit(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto tiid = CallFields::Int(call.data, "tiid", 1, std::numeric_limits<int64_t>::max());
    if (!tiid)
        return CallFields::Refuse(call, "'tiid' must be an icon's transaction id");
    bool owned = false;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        auto& icons = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Icons);
        auto const* icon = PlayerLists::Find(icons, "tiid", *tiid);
        if (!icon)
            return;
        owned = true;
        // The icon's id is copied out before SeedUser runs, since adding the user section may move
        // the list that `icon` points into.
        auto const iconId = UserStatus::IntOf(*icon, "iid");
        UserStatus::SeedUser(sections, call.fixtures)["fv_tcid"] = iconId;
    });
    if (!owned)
        return CallFields::Refuse(call, "'tiid' is not an icon the player owns", InvalidIconDataId);
    return Answer(boost::json::object { { "result", 0 } });
}

}
