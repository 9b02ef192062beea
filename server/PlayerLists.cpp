/*
 * Rewards enter the player's lists here. Grant picks the section by reward type, seeds it from its
 * fixture if needed, raises the count of a held row or appends a new one, and copies the result
 * into the receipt. Opened boxes go through GrantBoxContents, which calls Grant again for each
 * thing inside. The functions work on the caller's `sections` object, and adding a section can
 * move the others, so Grant fetches its rows afresh for each grant, and a caller holding
 * references should run SeedAll first.
 */
#include "server/PlayerLists.h"

#include "server/ApiCatalogue.h"
#include "server/FixtureStore.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Brenmar::Server {

namespace {

// Reward types as the master writes them.
constexpr int64_t RewardUnit = 1;
constexpr int64_t RewardSkill = 2;
constexpr int64_t RewardEquip = 3;
constexpr int64_t RewardItem = 4;
constexpr int64_t RewardIcon = 5;
constexpr int64_t RewardGem = 6;
constexpr int64_t RewardBox = 7;
constexpr int64_t RewardMaterial = 8;
// A limit on the rows of the Boxes section, counting those that came from the fixture.
constexpr std::size_t MaxHeldBoxes = 6;

// One card kind: its section, its transaction and master keys, and where a
// new copy's transaction ids start.
struct CardKind {
    std::string_view section;
    std::string_view transactionKey;
    std::string_view masterKey;
    int64_t firstTransaction;
    // Points to the receipt list for this kind, so Grant handles the three card kinds with one
    // piece of code.
    boost::json::array PlayerLists::Receipt::*received;
};
// The entries must follow reward types 1 to 3, because Grant indexes by type minus RewardUnit:
// type 3 reads entry 2, the equips.
constexpr std::array<CardKind, 3> CardKinds { {
    { PlayerLists::Units, "tuid", "uid", 10001, &PlayerLists::Receipt::units },
    { PlayerLists::Skills, "tsid", "sid", 20001, &PlayerLists::Receipt::skills },
    { PlayerLists::Equips, "twid", "wid", 30001, &PlayerLists::Receipt::equips },
} };

boost::json::object FixtureOf(FixtureStore const& fixtures, std::string_view apiPath)
{
    auto const* api = ApiCatalogue::Standard().Find(apiPath);
    auto lookup = api ? fixtures.Load(*api) : FixtureStore::Lookup {};
    // An API the catalogue does not list and a fixture that is not found both end as an empty
    // object, so the seeding functions fall back to empty lists.
    if (lookup.status != FixtureStore::Status::Found)
        return {};
    return lookup.fixture->object;
}

// One above the highest id in use, but at least `first`: rows 10001 and 10004 give 10005, and an
// empty list gives 10001. Gaps are not filled.
int64_t NextId(boost::json::array const& rows, std::string_view key, int64_t first)
{
    int64_t next = first;
    for (auto const& row : rows) {
        if (row.is_object())
            next = std::max(next, UserStatus::IntOf(row.as_object(), key) + 1);
    }
    return next;
}

// A receipt lists each row once, as it stands after every grant.
void Note(boost::json::array& received, std::string_view key, boost::json::object const& row)
{
    auto const id = UserStatus::IntOf(row, key);
    for (auto& entry : received) {
        if (entry.is_object() && UserStatus::IntOf(entry.as_object(), key) == id) {
            // The receipt holds copies, so a second grant to the same row must replace the earlier
            // one. Two grants of 2 and 3 of a new item leave one entry with `cnt` 5.
            entry = row;
            return;
        }
    }
    received.push_back(row);
}

// Counts are added in 64 bits and then held to 0 and the largest 32-bit signed value, so a big
// grant stops at the limit instead of wrapping.
int64_t Clamped(int64_t value)
{
    return std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max());
}

}

boost::json::array& PlayerLists::Seed(boost::json::object& sections, FixtureStore const& fixtures, std::string_view section)
{
    auto& rows = sections[section];
    // Only a missing or non-array section is filled. An emptied list is still an array, so used-up
    // rows do not come back from the fixture.
    if (!rows.is_array()) {
        // The boxes' section is named apart; its rows come from the box list.
        auto const fixture = FixtureOf(fixtures, section == Boxes ? std::string_view("TreasureBoxList") : section);
        auto const* listed = fixture.if_contains("ls");
        rows = listed && listed->is_array() ? listed->as_array() : boost::json::array();
    }
    return rows.as_array();
}

void PlayerLists::SeedAll(boost::json::object& sections, FixtureStore const& fixtures)
{
    for (auto section : { Units, Skills, Equips, Items, Icons, Shop, Boxes })
        Seed(sections, fixtures, section);
    SeedPresents(sections, fixtures);
    UserStatus::SeedUser(sections, fixtures);
}

boost::json::object& PlayerLists::SeedPresents(boost::json::object& sections, FixtureStore const& fixtures)
{
    auto& mailbox = sections[Presents];
    if (!mailbox.is_object()) {
        auto fixture = FixtureOf(fixtures, Presents);
        boost::json::object seeded;
        // Both lists are always written, empty if the fixture lacks them, so users of the mailbox
        // need not check for them.
        for (auto key : { "prls", "archives" }) {
            auto const* rows = fixture.if_contains(key);
            seeded[key] = rows && rows->is_array() ? rows->as_array() : boost::json::array();
        }
        mailbox = std::move(seeded);
    }
    return mailbox.as_object();
}

boost::json::object* PlayerLists::Find(boost::json::array& rows, std::string_view key, int64_t id)
{
    for (auto& row : rows) {
        if (row.is_object() && UserStatus::IntOf(row.as_object(), key) == id)
            return &row.as_object();
    }
    // A pointer found here lasts only until the array grows, so it should be used before a row is
    // added.
    return nullptr;
}

void PlayerLists::Grant(boost::json::object& sections, FixtureStore const& fixtures, int64_t type, int64_t target, int64_t count,
    Receipt& receipt, Box box)
{
    // Zero and negative counts do nothing, so a grant cannot be used to take things away.
    if (count <= 0)
        return;
    if (type >= RewardUnit && type <= RewardEquip) {
        auto const& kind = CardKinds[static_cast<std::size_t>(type - RewardUnit)];
        auto& rows = Seed(sections, fixtures, kind.section);
        // Held cards are matched by master id, so further copies raise `cnt` on the same row and
        // keep its transaction id and rank.
        auto* held = Find(rows, kind.masterKey, target);
        if (held) {
            (*held)["cnt"] = Clamped(UserStatus::IntOf(*held, "cnt") + count);
        } else {
            rows.push_back(boost::json::object {
                { kind.transactionKey, NextId(rows, kind.transactionKey, kind.firstTransaction) }, { kind.masterKey, target }, { "rk", 1 },
                { "cnt", Clamped(count) } });
            // Taken after push_back, which may move the rows.
            held = &rows.back().as_object();
        }
        Note(receipt.*kind.received, kind.transactionKey, *held);
        return;
    }
    switch (type) {
    case RewardItem: {
        auto& rows = Seed(sections, fixtures, Items);
        auto* held = Find(rows, "iid", target);
        if (held) {
            (*held)["cnt"] = Clamped(UserStatus::IntOf(*held, "cnt") + count);
        } else {
            rows.push_back(boost::json::object { { "iid", target }, { "cnt", Clamped(count) } });
            held = &rows.back().as_object();
        }
        Note(receipt.items, "iid", *held);
        return;
    }
    case RewardIcon: {
        auto& rows = Seed(sections, fixtures, Icons);
        // An icon is owned once; a second one gives nothing.
        if (Find(rows, "iid", target))
            return;
        // The count does not matter for an icon, and nothing is noted for one already owned.
        rows.push_back(boost::json::object { { "tiid", NextId(rows, "tiid", 60001) }, { "iid", target } });
        Note(receipt.icons, "tiid", rows.back().as_object());
        return;
    }
    case RewardGem: {
        auto& user = UserStatus::SeedUser(sections, fixtures);
        user["free_pt"] = Clamped(UserStatus::IntOf(user, "free_pt") + count);
        // The receipt adds up the gems given, not the new balance, so several grants to one
        // receipt sum.
        receipt.freePoint += count;
        return;
    }
    case RewardMaterial:
        UserStatus::AddMaterial(UserStatus::SeedUser(sections, fixtures), count);
        receipt.material += count;
        return;
    case RewardBox:
        for (int64_t i = 0; i < count; ++i) {
            if (box == Box::Opened) {
                // This goes one level deep, since none of the contents is itself a box.
                GrantBoxContents(sections, fixtures, target, receipt);
                continue;
            }
            auto& rows = Seed(sections, fixtures, Boxes);
            // Boxes beyond the limit are dropped: with 5 held, a grant of 3 adds one and stops.
            // Held boxes leave the receipt unchanged.
            if (rows.size() >= MaxHeldBoxes)
                return;
            rows.push_back(boost::json::object { { "ttid", NextId(rows, "ttid", 50001) }, { "tid", target }, { "ot", "" }, { "dcid", 0 } });
        }
        return;
    default:
        return;
    }
}

void PlayerLists::GrantBoxContents(boost::json::object& sections, FixtureStore const& fixtures, int64_t boxId, Receipt& receipt)
{
    // What each box of the fixture world holds: a reward type, its target and a count.
    struct Content {
        int64_t type, target, count;
    };
    // Gems and material have no target, so theirs is 0.
    static constexpr Content Bronze[] = { { RewardItem, 2, 2 }, { RewardMaterial, 0, 50 } };
    static constexpr Content Silver[] = { { RewardUnit, 1003, 1 }, { RewardGem, 0, 10 }, { RewardIcon, 3, 1 }, { RewardMaterial, 0, 100 } };
    static constexpr Content Gold[] = { { RewardEquip, 3005, 1 }, { RewardUnit, 1012, 1 }, { RewardGem, 0, 30 } };
    static constexpr Content Other[] = { { RewardMaterial, 0, 100 } };
    auto grant = [&](auto const& contents) {
        for (auto const& content : contents)
            Grant(sections, fixtures, content.type, content.target, content.count, receipt);
    };
    switch (boxId) {
    case 1: return grant(Bronze);
    case 2: return grant(Silver);
    case 3: return grant(Gold);
    // Box ids without contents of their own give 100 material.
    default: return grant(Other);
    }
}

bool PlayerLists::SpendGems(boost::json::object& user, int64_t cost)
{
    auto const free = UserStatus::IntOf(user, "free_pt");
    auto const paid = UserStatus::IntOf(user, "paid_pt");
    // Checked before either balance is written, so a refusal leaves the user unchanged.
    if (cost < 0 || free + paid < cost)
        return false;
    // A cost of 50 with 30 free and 40 paid takes all 30 free gems and 20 paid ones, leaving 0 and
    // 20.
    auto const fromFree = std::min(free, cost);
    user["free_pt"] = free - fromFree;
    user["paid_pt"] = paid - (cost - fromFree);
    return true;
}

}
