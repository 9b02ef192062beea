/*
 * Answers a request to restore stamina, paid with one potion or with gems. The request and the
 * potion's master row are checked first, then a single Change checks the player's stamina and
 * stock, takes the payment and adds the stamina. A refusal inside that callback is noted in a
 * local and answered once Change has returned. The answer is built from the profile taken in the
 * same callback.
 */
#include "server/StaminaHandlers.h"

#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <array>
#include <optional>
#include <string>

namespace Brenmar::Server {

namespace {

// Result codes for a player who is already full, short of gems or out of the potion; malformed
// requests are refused without one of these.
constexpr int32_t ApMax = 12;
constexpr int32_t ShortageOfPoint = 16;
constexpr int32_t ShortageOfItem = 20;

struct Potion {
    char const* countKey;
    int64_t itemId;
};
// Pairs each count field of the request with the item it spends: lcnt 1 with the others 0 takes
// one of item 4.
constexpr std::array<Potion, 3> Potions { { { "scnt", 2 }, { "mcnt", 3 }, { "lcnt", 4 } } };

}

Answer StaminaHandlers::StRecovery(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    // Exactly one potion counted 1, or none at all for the gems.
    std::optional<int64_t> potionId;
    for (auto const& potion : Potions) {
        auto const count = CallFields::Int(call.data, potion.countKey, 0, 1);
        if (!count)
            return CallFields::Refuse(call, std::string("'") + potion.countKey + "' must be 0 or 1");
        if (*count == 0)
            continue;
        if (potionId)
            return CallFields::Refuse(call, "only one potion at a time");
        potionId = potion.itemId;
    }
    int64_t recovery = 0;
    if (potionId) {
        // Looked up before Change, so a potion without a master row is refused while the player's
        // data is still untouched.
        auto const row = MasterRows::Row(call.fixtures, "ItemMst", "item_id", *potionId);
        if (!row)
            return CallFields::Refuse(call, "potion " + std::to_string(*potionId) + " has no master row");
        recovery = UserStatus::IntOf(*row, "recovery_value");
    }

    // One moment serves the whole request, so recovery, refill and profile agree on the time.
    auto const now = call.time.Now();
    std::optional<int32_t> refused;
    boost::json::object profile;
    int64_t left = 0;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // Each section is looked up afresh after another was: seeding one may move the others.
        PlayerLists::SeedAll(sections, call.fixtures);
        auto const max = UserStatus::IntOf(UserStatus::SeedUser(sections, call.fixtures), "max_st");
        // Recover runs before st is read, so a player whom it brings to the maximum is refused and
        // pays nothing.
        UserStatus::Recover(UserStatus::SeedUser(sections, call.fixtures), now);
        if (UserStatus::IntOf(UserStatus::SeedUser(sections, call.fixtures), "st") >= max) {
            refused = ApMax;
            return;
        }
        if (potionId) {
            auto* item = PlayerLists::Find(PlayerLists::Seed(sections, call.fixtures, PlayerLists::Items), "iid", *potionId);
            // No row for the potion counts as none left.
            left = item ? UserStatus::IntOf(*item, "cnt") : 0;
            if (left < 1) {
                refused = ShortageOfItem;
                return;
            }
            (*item)["cnt"] = --left;
            UserStatus::AddStamina(UserStatus::SeedUser(sections, call.fixtures), recovery, now);
        } else {
            auto& user = UserStatus::SeedUser(sections, call.fixtures);
            // The gems must be taken before the refill; when they do not suffice, the callback
            // ends with no stamina added.
            if (!PlayerLists::SpendGems(user, StaminaRecoveryGemCount)) {
                refused = ShortageOfPoint;
                return;
            }
            // Adding the full maximum fills up from any level; the tests expect 17 of 20 to end at
            // 20, not 37.
            UserStatus::AddStamina(user, max, now);
        }
        profile = UserStatus::Profile(call.fixtures, *caller.account, sections, now);
    });
    if (refused)
        return CallFields::Refuse(call, "stamina not recovered", *refused);
    boost::json::object answer { { "result", 0 } };
    for (auto const* key : { "free_pt", "paid_pt", "st", "st_sec" })
        answer[key] = UserStatus::IntOf(profile, key);
    boost::json::array rows;
    // The row is sent even when the count has dropped to 0; a gem refill sends an empty list.
    if (potionId)
        rows.push_back(boost::json::object { { "iid", *potionId }, { "cnt", left } });
    answer["ils"] = std::move(rows);
    return Answer(std::move(answer));
}

}
