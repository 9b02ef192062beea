/*
 * Carries out the requests by which a player collects presents and mission rewards, unlocks and
 * opens boxes, buys from the shops and ranks up cards, and shows the lists these change. A
 * changing request has its fields checked first and then runs through Changing, which finds the
 * caller and hands the handler that player's state sections. Rewards are added by PlayerLists,
 * which notes them in a Receipt from which the answer is built. MissionList and PlayerList only
 * read: they start from the fixture's answer and lay the player's own rows over it. Handlers hold
 * references into the sections, so a section must not be added while such a reference is still
 * needed.
 */
#include "server/RewardHandlers.h"

#include "server/ApiCatalogue.h"
#include "server/ApiHandlers.h"
#include "server/CallFields.h"
#include "server/MasterRows.h"
#include "server/MissionProgress.h"
#include "server/PlayerLists.h"
#include "server/RaidClock.h"
#include "server/RaidControl.h"
#include "server/RaidHandlers.h"
#include "server/ServerTime.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace Brenmar::Server {

namespace {

constexpr int32_t InvalidPresentId = 11;
constexpr int32_t ShortageOfPoint = 16;
constexpr int32_t ShortageOfItem = 20;
constexpr int32_t Expired = 21;
constexpr int32_t LimitCount = 22;
constexpr int64_t ProcessPresent = 1;
constexpr int64_t ProcessMission = 2;
constexpr int64_t ReceiveAll = 1;
constexpr int64_t ReceiveSingle = 2;
// Bounds only a request for everything; a request that names its presents is not cut.
constexpr std::size_t AllRewardReceiveMax = 50;
constexpr int64_t OpenTime = 0;
constexpr int64_t OpenGem = 1;
constexpr int64_t OpenItem = 2;
// The gold and rainbow boxes may spawn a raid boss when opened.
constexpr int64_t SpawningBoxes[] = { 3, 4 };
constexpr int64_t CostCategoryItem = 4;
// Compared with a line's `mstk`, not with the stock left.
constexpr int64_t UnlimitedStock = -1;
constexpr int64_t MaxExchanges = 100;
constexpr int64_t MinutesPerGem = 10;
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();
constexpr int32_t InvalidWeaponDataId = 28;
constexpr int32_t InvalidCharacterDataId = 30;
constexpr int32_t RankUpperLimit = 70;
constexpr int32_t InvalidSkillDataId = 80;
constexpr int64_t RecyclePointItemId = 1;
// Recycle points of one surplus copy, by rarity 1 to 4.
constexpr int64_t RecyclePointRates[] = { 1, 5, 20, 40 };

// What differs between the three kinds of card a mix ranks up.
struct CardKind {
    // Names both the request's field and the id field in the player's own rows.
    std::string_view transactionKey;
    std::string_view section;
    // The card's master id goes by this name in the player's row, but by `cardKey` in the master
    // tables.
    std::string_view masterKey;
    std::string_view rankTable;
    std::string_view cardTable;
    std::string_view cardKey;
    std::string_view answerKey;
    // The result code when the player has no card with the id sent.
    int32_t notOwned;
};
constexpr CardKind UnitCard { "tuid", PlayerLists::Units, "uid", "UnitRankMst", "UnitMst", "unit_id", "unt", InvalidCharacterDataId };
constexpr CardKind SkillCard { "tsid", PlayerLists::Skills, "sid", "SkillRankMst", "SkillMst", "skill_id", "skl", InvalidSkillDataId };
constexpr CardKind EquipCard { "twid", PlayerLists::Equips, "wid", "EquipmentRankMst", "EquipmentMst", "equip_id", "eqp", InvalidWeaponDataId };

Answer Refuse(ApiCall const& call, std::string_view why, int32_t result = ResultCode::Parameter)
{
    return CallFields::Refuse(call, why, result);
}

// Dates in the server's form order as texts do.
bool IsPast(std::string const& limit, std::string const& now) { return !limit.empty() && limit < now; }

// Runs a change of the caller's state; the change answers, or leaves the
// answer empty for the success built afterwards.
template<typename Change>
Answer Changing(ApiCall const& call, Change&& change)
{
    // An unknown or refused caller is answered here, before any state is touched.
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    std::optional<Answer> answer;
    // Change is not told whether the handler refused, so a handler has to finish its checks before
    // it alters the sections. SeedAll comes first so that the sections it fills exist before the
    // handler takes references to them.
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        PlayerLists::SeedAll(sections, call.fixtures);
        answer = change(sections);
    });
    // Empty when the change was not run or gave no answer; both end as a DB error.
    if (!answer)
        return Answer::Error(ResultCode::DB);
    return std::move(*answer);
}

boost::json::object Success()
{
    return boost::json::object { { "result", 0 } };
}

// The player's gem totals after the change.
void PutGems(boost::json::object& answer, boost::json::object& sections, FixtureStore const& fixtures)
{
    auto const& user = UserStatus::SeedUser(sections, fixtures);
    answer["free_pt"] = UserStatus::IntOf(user, "free_pt");
    answer["paid_pt"] = UserStatus::IntOf(user, "paid_pt");
}

// The gems an early opening costs: one per started ten minutes still to
// wait, at least one and at most the box's cost; the cost before the unlock
// starts, none once it is over.
int64_t GemCost(boost::json::object const& box, boost::json::object const& master, std::chrono::system_clock::time_point now)
{
    // With 5,700 seconds left the price is (5700 + 599) / 600 = 10 gems; a box whose cost is 6 is
    // opened for 6. Exactly 600 seconds cost 1 gem, 601 cost 2.
    auto const cost = UserStatus::IntOf(master, "cost");
    auto const openTime = ServerTime::Parse(CallFields::Text(box, "ot"));
    if (!openTime)
        return cost;
    // OpenBox takes 0 as the sign that the box may be opened without paying.
    if (*openTime <= now)
        return 0;
    // The cast cuts off part seconds, so half a second left counts as 0; the lower bound of 1
    // below keeps such a box from being free.
    auto const seconds = std::chrono::duration_cast<std::chrono::seconds>(*openTime - now).count();
    auto const gems = (seconds + MinutesPerGem * 60 - 1) / (MinutesPerGem * 60);
    return std::min(std::max<int64_t>(gems, 1), cost);
}

}

// Collects presents from the mailbox, or mission rewards when `ptp` is 2. One bad id among those
// named refuses the whole request, so the player never gets only a part of what was asked for by
// id.
Answer RewardHandlers::PresentGet(ApiCall const& call)
{
    auto const process = CallFields::Int(call.data, "ptp", 1, 2);
    auto const receiveType = CallFields::Int(call.data, "rcg", ReceiveAll, ReceiveSingle);
    if (!process || !receiveType)
        return Refuse(call, "'ptp' and 'rcg' must be 1 or 2");
    std::vector<int64_t> named;
    if (*receiveType == ReceiveSingle) {
        auto const* ids = call.data.if_contains("pridls");
        if (!ids || !ids->is_array() || ids->as_array().empty())
            return Refuse(call, "'pridls' must name the presents");
        for (auto const& id : ids->as_array()) {
            // CallFields::Int reads a named field of an object, so each id is wrapped in one to
            // get the same type and range check as the other fields.
            boost::json::object holder { { "id", id } };
            auto const number = CallFields::Int(holder, "id", 0, std::numeric_limits<uint32_t>::max());
            if (!number)
                return Refuse(call, "'pridls' must hold present ids");
            named.push_back(*number);
        }
    }
    auto const now = call.time.NowText();
    // `named` is empty when everything is to be received, and goes to MissionProgress::Take that
    // way.
    if (*process == ProcessMission)
        return MissionGet(call, named);
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        auto& mailbox = PlayerLists::SeedPresents(sections, call.fixtures);
        auto& waiting = mailbox["prls"].as_array();
        // Which presents go, checked in full before anything moves.
        std::vector<std::size_t> taken;
        if (*receiveType == ReceiveAll) {
            // Presents past their limit are passed over, not refused, and do not count towards the
            // 50. Of 60 that are still valid the first 50 go, and the other 10 wait for the next
            // request.
            for (std::size_t i = 0; i < waiting.size() && taken.size() < AllRewardReceiveMax; ++i) {
                if (waiting[i].is_object() && !IsPast(CallFields::Text(waiting[i].as_object(), "limit"), now))
                    taken.push_back(i);
            }
        } else {
            for (auto id : named) {
                auto found = std::find_if(waiting.begin(), waiting.end(),
                    [&](auto const& row) { return row.is_object() && UserStatus::IntOf(row.as_object(), "prid") == id; });
                if (found == waiting.end())
                    return Refuse(call, "no such present waiting", InvalidPresentId);
                if (IsPast(CallFields::Text(found->as_object(), "limit"), now))
                    return Refuse(call, "the present's time to receive it is over", Expired);
                // Positions, not ids, are remembered, so a request naming 7 twice takes that
                // present once.
                auto const index = static_cast<std::size_t>(found - waiting.begin());
                if (std::find(taken.begin(), taken.end(), index) == taken.end())
                    taken.push_back(index);
            }
        }
        PlayerLists::Receipt receipt;
        boost::json::array ids;
        // Grants in the order asked for, so the answer's ids follow the request. The rows stay in
        // the mailbox meanwhile, which keeps the positions valid.
        for (auto index : taken) {
            auto const& present = waiting[index].as_object();
            ids.push_back(UserStatus::IntOf(present, "prid"));
            PlayerLists::Grant(sections, call.fixtures, UserStatus::IntOf(present, "rwcg"), UserStatus::IntOf(present, "rwid"),
                UserStatus::IntOf(present, "rwcnt"), receipt);
        }
        // Received presents move to the archive, dated now; the rest keep their order.
        auto& archives = mailbox["archives"].as_array();
        // Named presents can come in any order. Sorted positions put them into the archive in
        // mailbox order and make the removal below possible.
        std::sort(taken.begin(), taken.end());
        for (auto index : taken) {
            auto present = waiting[index].as_object();
            present["dt"] = now;
            archives.push_back(std::move(present));
        }
        // Removes from the back, as each removal shifts the rows behind it: for positions 1 and 3,
        // taking out 1 first would leave the wrong row at 3.
        for (auto index = taken.rbegin(); index != taken.rend(); ++index)
            waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(*index));

        auto answer = Success();
        // The `free_pt` in here is what the presents gave; the one set on the answer itself below
        // is the player's total afterwards.
        answer["receive"] = boost::json::object { { "pridls", ids }, { "free_pt", receipt.freePoint }, { "emt", receipt.material },
            { "uls", receipt.units }, { "sls", receipt.skills }, { "els", receipt.equips }, { "ils", receipt.items }, { "cls", receipt.icons },
            { "dt", now } };
        answer["free_pt"] = UserStatus::IntOf(UserStatus::SeedUser(sections, call.fixtures), "free_pt");
        answer["sum_result"] = static_cast<int64_t>(taken.size());
        return Answer(std::move(answer));
    });
}

// The mission side of PresentGet, with an answer of the same form. Take picks the missions whose
// rewards are due, and gives no result when a named one is not waiting.
Answer RewardHandlers::MissionGet(ApiCall const& call, std::vector<int64_t> const& presentIds)
{
    auto const now = call.time.NowText();
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        // Every section a grant touches exists already (SeedAll), so the rows stay put.
        auto& missions = MissionProgress::Seed(sections, call.fixtures);
        auto taken = MissionProgress::Take(missions, call.fixtures, presentIds);
        if (!taken)
            return Refuse(call, "no such mission reward waiting", InvalidPresentId);
        PlayerLists::Receipt receipt;
        boost::json::array ids;
        // `row` points into the player's own mission rows, so setting the flag here changes the
        // kept state.
        for (auto const& one : *taken) {
            (*one.row)["flg"] = MissionProgress::Received;
            ids.push_back(UserStatus::IntOf(*one.row, "prid"));
        }
        for (auto const& one : *taken) {
            // A mission names only a reward id and a count; what kind of thing it is and which one
            // come from the RewardMst row.
            auto const reward = MasterRows::Row(call.fixtures, "RewardMst", "reward_id", one.rewardId);
            if (!reward)
                return Refuse(call, "a mission's reward has no reward row", ResultCode::DB);
            PlayerLists::Grant(sections, call.fixtures, UserStatus::IntOf(*reward, "reward_type"), UserStatus::IntOf(*reward, "reward_target_id"),
                one.count, receipt);
        }
        auto answer = Success();
        answer["receive"] = boost::json::object { { "pridls", ids }, { "free_pt", receipt.freePoint }, { "emt", receipt.material },
            { "uls", receipt.units }, { "sls", receipt.skills }, { "els", receipt.equips }, { "ils", receipt.items }, { "cls", receipt.icons },
            { "dt", now } };
        answer["free_pt"] = UserStatus::IntOf(UserStatus::SeedUser(sections, call.fixtures), "free_pt");
        answer["sum_result"] = static_cast<int64_t>(ids.size());
        return Answer(std::move(answer));
    });
}

Answer RewardHandlers::MissionList(ApiCall const& call)
{
    // Unset means no choice was made, which is what a missing or null `midls` gives. An empty list
    // is a choice of no missions, so the two are kept apart.
    std::optional<std::vector<int64_t>> named;
    if (auto const* ids = call.data.if_contains("midls"); ids && !ids->is_null()) {
        if (!ids->is_array())
            return Refuse(call, "'midls' must be a list of mission ids");
        named.emplace();
        for (auto const& id : ids->as_array()) {
            if (!id.is_int64() && !id.is_uint64())
                return Refuse(call, "'midls' must hold mission ids");
            named->push_back(id.to_number<int64_t>());
        }
    }
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    if (!answer.Succeeded())
        return answer;
    auto const missions = MissionProgress::Current(call.players.Sections(caller.account->playerId), call.fixtures);
    if (!missions)
        return Answer::Error(ResultCode::DB);
    // Replaces these keys in the fixture's answer and leaves its others as they are.
    for (auto const& [key, rows] : MissionProgress::Answer(*missions, named, call.time.Now()))
        answer.Edit()[key] = rows;
    return answer;
}

// Starts a box's unlock. The same `now` is used to look for a running unlock and to work out the
// new end time, so the two cannot disagree.
Answer RewardHandlers::SetTime(ApiCall const& call)
{
    auto const ttid = CallFields::Int(call.data, "ttid", 1, Int64Max);
    if (!ttid)
        return Refuse(call, "'ttid' must be a box");
    auto const now = call.time.Now();
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        auto& boxes = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Boxes);
        auto* box = PlayerLists::Find(boxes, "ttid", *ttid);
        if (!box)
            return Refuse(call, "no such box");
        // Also true of a box whose unlock has finished, so its time cannot be started again.
        if (!CallFields::Text(*box, "ot").empty())
            return Refuse(call, "the box's unlock has already started");
        // One box unlocks at a time.
        for (auto const& other : boxes) {
            // A box without a start has no time to parse, and one already finished has its time
            // behind it, so neither stands in the way.
            auto const openTime = other.is_object() ? ServerTime::Parse(CallFields::Text(other.as_object(), "ot")) : std::nullopt;
            if (openTime && *openTime > now)
                return Refuse(call, "another box is unlocking", LimitCount);
        }
        // The row's `time` is in seconds: with 10800 the box opens three hours from now.
        auto const master = MasterRows::Row(call.fixtures, "TreasureBoxMst", "treasure_box_id", UserStatus::IntOf(*box, "tid"));
        if (!master)
            return Refuse(call, "the box has no master row", ResultCode::DB);
        (*box)["ot"] = ServerTime::Format(now + std::chrono::seconds(UserStatus::IntOf(*master, "time")));
        auto answer = Success();
        answer["bx"] = *box;
        return Answer(std::move(answer));
    });
}

// Opens a box for free when its time has come, or earlier for gems or a key. The checks of each
// way come before anything is paid, and payment comes before the box is removed and its contents
// are given.
Answer RewardHandlers::OpenBox(ApiCall const& call)
{
    auto const ttid = CallFields::Int(call.data, "ttid", 1, Int64Max);
    auto const openType = CallFields::Int(call.data, "op", OpenTime, OpenItem);
    if (!ttid || !openType)
        return Refuse(call, "'ttid' must be a box and 'op' 0, 1 or 2");
    // Changing finds the caller by itself; the account is needed here as well, for the owner of a
    // raid boss.
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const now = call.time.Now();
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        auto& boxes = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Boxes);
        auto const found = std::find_if(boxes.begin(), boxes.end(),
            [&](auto const& row) { return row.is_object() && UserStatus::IntOf(row.as_object(), "ttid") == *ttid; });
        if (found == boxes.end())
            return Refuse(call, "no such box");
        // Taken while the list is unchanged, for the removal further down.
        auto const index = found - boxes.begin();
        auto* box = &found->as_object();
        auto const master = MasterRows::Row(call.fixtures, "TreasureBoxMst", "treasure_box_id", UserStatus::IntOf(*box, "tid"));
        if (!master)
            return Refuse(call, "the box has no master row", ResultCode::DB);
        auto const gems = GemCost(*box, *master, now);
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        auto& items = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Items);
        auto const keyId = UserStatus::IntOf(*master, "cost_item_id");
        // Null when the player has no row for this key, which matters only when paying with one.
        auto* key = PlayerLists::Find(items, "iid", keyId);
        auto answer = Success();
        answer["iid"] = 0;
        answer["cnt"] = 0;
        switch (*openType) {
        case OpenTime:
            // GemCost gives the full cost for a box whose unlock was never started, so such a box
            // counts as locked as long as it costs anything.
            if (gems != 0)
                return Refuse(call, "the box is still locked");
            break;
        case OpenGem:
            // SpendGems both checks and takes the gems. A box whose time is over costs 0 here.
            if (!PlayerLists::SpendGems(user, gems))
                return Refuse(call, "not enough gems", ShortageOfPoint);
            break;
        // Only OpenItem is left, as the range check on `op` lets nothing else through.
        default:
            if (!key || UserStatus::IntOf(*key, "cnt") < 1)
                return Refuse(call, "no key for the box", ShortageOfItem);
            (*key)["cnt"] = UserStatus::IntOf(*key, "cnt") - 1;
            answer["iid"] = keyId;
            answer["cnt"] = UserStatus::IntOf(*key, "cnt");
            break;
        }
        // Read before the removal, after which `box` no longer points at this box.
        auto const boxId = UserStatus::IntOf(*box, "tid");
        boxes.erase(boxes.begin() + index);
        PlayerLists::Receipt receipt;
        PlayerLists::GrantBoxContents(sections, call.fixtures, boxId, receipt);
        answer["receive"] = boost::json::object { { "unit", receipt.units }, { "equip", receipt.equips }, { "skill", receipt.skills },
            { "item", receipt.items }, { "icon", receipt.icons }, { "free_pt", receipt.freePoint }, { "emt", receipt.material } };
        // Comes after both the payment and the contents, so the totals include gems found in the
        // box.
        PutGems(answer, sections, call.fixtures);
        answer["misls"] = boost::json::array();
        if (std::ranges::find(SpawningBoxes, boxId) != std::end(SpawningBoxes)) {
            boost::json::object owner { { "pid", caller.account->playerId }, { "nnm", "" }, { "sc", 0 } };
            // The profile supplies the player's name; without one the empty name set above stays.
            auto const profile = UserStatus::Profile(call.fixtures, *caller.account, sections, now);
            if (auto const* name = profile.if_contains("nnm"))
                owner["nnm"] = *name;
            // Last: adding the raid section may move the sections held above.
            auto& raid = RaidHandlers::SeedRaid(sections, call.fixtures);
            // Opening such a box does not have to bring a boss; the answer has a `raid` entry only
            // when one was spawned.
            if (auto spawned = RaidClock::SpawnOwn(raid, call.fixtures, call.time, call.raid.Phase(), owner))
                answer["raid"] = std::move(*spawned);
        }
        return Answer(std::move(answer));
    });
}

// Removes a box whatever the state of its unlock, and gives nothing for it.
Answer RewardHandlers::DeleteBox(ApiCall const& call)
{
    auto const ttid = CallFields::Int(call.data, "ttid", 1, Int64Max);
    if (!ttid)
        return Refuse(call, "'ttid' must be a box");
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        auto& boxes = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Boxes);
        auto const before = boxes.size();
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                        [&](auto const& row) { return row.is_object() && UserStatus::IntOf(row.as_object(), "ttid") == *ttid; }),
            boxes.end());
        // An unchanged size means that no row had this id.
        if (boxes.size() == before)
            return Refuse(call, "no such box");
        return Answer(Success());
    });
}

// Buys a shop line `swcnt` times at once. A line is paid for in one of three ways: with gems, with
// an item from the player's list, or with raid points. Stock, time and means are checked for the
// full number, so a purchase goes through whole or not at all.
Answer RewardHandlers::ShopGet(ApiCall const& call)
{
    auto const swid = CallFields::Int(call.data, "swid", 1, std::numeric_limits<int32_t>::max());
    auto const times = CallFields::Int(call.data, "swcnt", 1, MaxExchanges);
    if (!swid || !times)
        return Refuse(call, "'swid' must be a line and 'swcnt' 1 to 100");
    auto const now = call.time.NowText();
    auto const pointItemId = RaidHandlers::PointItemId(call.fixtures);
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        // The raid section before any other is held: adding it may move them.
        auto& raid = RaidHandlers::SeedRaid(sections, call.fixtures);
        // The raid shop's lines have ids of their own, apart from the item shop's.
        auto* held = PlayerLists::Find(PlayerLists::Seed(sections, call.fixtures, PlayerLists::Shop), "swid", *swid);
        // The item shop is searched first; a line counts as the raid shop's only when it is not
        // found there.
        bool const raidLine = !held;
        if (!held)
            held = PlayerLists::Find(raid["shop"].as_array(), "swid", *swid);
        if (!held)
            return Refuse(call, "no such line");
        auto& line = *held;
        auto const sales = MasterRows::Row(call.fixtures, "SalesMst", "sales_id", *swid);
        // Without a sales row there is no reward id to look up, so either missing row ends in the
        // refusal below.
        auto const reward = sales ? MasterRows::Row(call.fixtures, "RewardMst", "reward_id", UserStatus::IntOf(*sales, "reward_id")) : std::nullopt;
        if (!reward)
            return Refuse(call, "the line has no sales or reward row", ResultCode::DB);
        auto const stock = UserStatus::IntOf(line, "stk");
        // With `mstk` at -1 the stock is neither checked here nor lowered later.
        bool const limited = UserStatus::IntOf(line, "mstk") != UnlimitedStock;
        if (limited && stock < *times)
            return Refuse(call, "not enough stock", LimitCount);
        // A line is over in the very second its `rt` names, while a present can still be received
        // in the second of its limit. An empty `rt` sets no end.
        if (IsPast(CallFields::Text(line, "rt"), now) || CallFields::Text(line, "rt") == now)
            return Refuse(call, "the line's time is over", Expired);
        // For a line at 30 with `swcnt` 3 this is 90, and a line that gives 5 per purchase grants
        // 15 below.
        auto const cost = UserStatus::IntOf(line, "ctv") * *times;
        bool const paidWithItem = UserStatus::IntOf(line, "ctcg") == CostCategoryItem;
        // The raid's points are counted in the raid section, not the item list.
        bool const paidWithPoints = raidLine && paidWithItem && pointItemId > 0 && UserStatus::IntOf(line, "ctiid") == pointItemId;
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        auto& items = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Items);
        // Stays null for gems and raid points, so the later steps on the cost item are skipped for
        // them.
        auto* costItem = paidWithItem && !paidWithPoints ? PlayerLists::Find(items, "iid", UserStatus::IntOf(line, "ctiid")) : nullptr;
        if (paidWithPoints && UserStatus::IntOf(raid, "rcnt") < cost)
            return Refuse(call, "not enough raid points", ShortageOfItem);
        // A line that costs 0 of an item passes even if the player has no row for that item; one
        // with a price needs both the row and enough in it.
        if (paidWithItem && !paidWithPoints && (cost > 0 ? !costItem || UserStatus::IntOf(*costItem, "cnt") < cost : false))
            return Refuse(call, "not enough of the cost item", ShortageOfItem);
        // Comes last because SpendGems already takes the gems: a refusal after it would cost the
        // player gems for nothing.
        if (!paidWithItem && !PlayerLists::SpendGems(user, cost))
            return Refuse(call, "not enough gems", ShortageOfPoint);

        auto answer = Success();
        answer["iid"] = 0;
        answer["cnt"] = 0;
        if (costItem) {
            (*costItem)["cnt"] = UserStatus::IntOf(*costItem, "cnt") - cost;
            answer["iid"] = UserStatus::IntOf(*costItem, "iid");
        }
        if (paidWithPoints) {
            raid["rcnt"] = UserStatus::IntOf(raid, "rcnt") - cost;
            answer["iid"] = pointItemId;
            answer["cnt"] = raid["rcnt"];
        }
        // Lowered before the answer is built, so `stk` in there shows what is left.
        if (limited)
            line["stk"] = stock - *times;
        PlayerLists::Receipt receipt;
        PlayerLists::Grant(sections, call.fixtures, UserStatus::IntOf(*reward, "reward_type"), UserStatus::IntOf(*reward, "reward_target_id"),
            UserStatus::IntOf(line, "rpcnt") * *times, receipt, PlayerLists::Box::Opened);
        // Read after the grant: the cost item may be among the rewards.
        if (costItem)
            answer["cnt"] = UserStatus::IntOf(*costItem, "cnt");
        answer["receive"] = boost::json::object { { "swid", *swid }, { "stk", UserStatus::IntOf(line, "stk") }, { "emt", receipt.material },
            { "uls", receipt.units }, { "sls", receipt.skills }, { "els", receipt.equips }, { "ils", receipt.items }, { "cls", receipt.icons } };
        PutGems(answer, sections, call.fixtures);
        return Answer(std::move(answer));
    });
}

namespace {

// Ranks the player's card up while its spare copies (count - 1) cover the
// current row's cost, up to its highest row; at the highest rank the spare
// copies left become recycle points at its rarity's rate.
Answer Mix(ApiCall const& call, CardKind const& kind)
{
    auto const transactionId = CallFields::Int(call.data, kind.transactionKey, 1, Int64Max);
    if (!transactionId)
        return Refuse(call, "'" + std::string(kind.transactionKey) + "' must name a card");
    return Changing(call, [&](boost::json::object& sections) -> std::optional<Answer> {
        auto& cards = PlayerLists::Seed(sections, call.fixtures, kind.section);
        auto* card = PlayerLists::Find(cards, kind.transactionKey, *transactionId);
        if (!card)
            return Refuse(call, "the player owns no such card", kind.notOwned);
        // Links the player's card to its rows in the rank table.
        auto const masterId = UserStatus::IntOf(*card, kind.masterKey);
        std::vector<boost::json::object> rows;
        // Stays 0 when the table has no rows for this card. Then neither the walk nor the
        // conversion runs, and the request is refused.
        int64_t highest = 0;
        for (auto& row : MasterRows::Rows(call.fixtures, kind.rankTable)) {
            if (UserStatus::IntOf(row, kind.cardKey) != masterId)
                continue;
            highest = std::max(highest, UserStatus::IntOf(row, "rank"));
            rows.push_back(std::move(row));
        }
        auto costAt = [&](int64_t rank) -> std::optional<int64_t> {
            for (auto const& row : rows) {
                if (UserStatus::IntOf(row, "rank") == rank)
                    return UserStatus::IntOf(row, "next_rank_exp");
            }
            return std::nullopt;
        };
        auto rank = UserStatus::IntOf(*card, "rk");
        // The count includes the card itself, which is never used up: 8 copies give 7 to spend.
        auto spare = UserStatus::IntOf(*card, "cnt") - 1;
        bool stepped = false;
        // With steps costing 2, 4 and 10 from rank 1 and 7 spare copies, 2 and then 4 are paid;
        // the last copy does not cover 10, so the card ends at rank 3 with a count of 2.
        while (rank < highest) {
            auto const cost = costAt(rank);
            // A missing or free step is no step: the rows stop the walk there.
            if (!cost || *cost <= 0 || spare < *cost)
                break;
            spare -= *cost;
            ++rank;
            stepped = true;
        }
        int64_t points = 0;
        // Also runs in the request that reaches the highest rank, with what the steps left over.
        // Three spare copies at rarity 3 become 3 * 20 = 60 points, and the count goes to 1.
        if (highest > 0 && rank >= highest && spare > 0) {
            auto const master = MasterRows::Row(call.fixtures, kind.cardTable, kind.cardKey, masterId);
            // A missing master row gives rarity 0 and is refused like any other value outside 1 to
            // 4, which also keeps the index into the rates within the table. The card has not been
            // altered at this point.
            auto const rarity = master ? UserStatus::IntOf(*master, "rarity") : 0;
            if (rarity < 1 || rarity > 4)
                return Refuse(call, "the card has no rarity to convert its copies at", ResultCode::DB);
            points = spare * RecyclePointRates[rarity - 1];
            spare = 0;
        }
        // The same code covers a card too short of copies for its next rank and one at the highest
        // rank with none to spare.
        if (!stepped && points == 0)
            return Refuse(call, "the spare copies reach no rank", RankUpperLimit);
        (*card)["rk"] = rank;
        (*card)["cnt"] = spare + 1;
        if (points > 0) {
            // A player who never had recycle points gets a new row for them. The items are a list
            // apart from the cards, so `card` still points at its row.
            auto& items = PlayerLists::Seed(sections, call.fixtures, PlayerLists::Items);
            if (auto* held = PlayerLists::Find(items, "iid", RecyclePointItemId))
                (*held)["cnt"] = UserStatus::IntOf(*held, "cnt") + points;
            else
                items.push_back(boost::json::object { { "iid", RecyclePointItemId }, { "cnt", points } });
        }
        auto answer = Success();
        answer[kind.answerKey] = *card;
        // The points gained by this request, not the player's total.
        answer["rcyp"] = points;
        return Answer(std::move(answer));
    });
}

}

// The three mixes follow the same rules and differ only in the names and the refusal code their
// CardKind holds.
Answer RewardHandlers::UnitMix(ApiCall const& call) { return Mix(call, UnitCard); }
Answer RewardHandlers::SkillMix(ApiCall const& call) { return Mix(call, SkillCard); }
Answer RewardHandlers::EquipMix(ApiCall const& call) { return Mix(call, EquipCard); }

// Shows one of the player's lists. The fixture's answer is the base, and it is returned unchanged
// when there is no kept state, or none for this list.
Answer RewardHandlers::PlayerList(ApiCall const& call)
{
    // A request that names no player has no state of its own to show.
    if (!call.data.contains("id"))
        return ApiHandlers::FixtureAnswer(call);
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto answer = ApiHandlers::FixtureAnswer(call);
    auto const sections = call.players.Sections(caller.account->playerId);
    if (!answer.Succeeded() || !sections)
        return answer;
    // The sections are named after the API that lists them, except for the boxes.
    auto const section = call.api.path == "TreasureBoxList" ? PlayerLists::Boxes : std::string_view(call.api.path);
    auto const* kept = sections->if_contains(section);
    if (!kept)
        return answer;
    // A section kept as an array becomes the answer's `ls`. One kept as an object, like the
    // mailbox with its waiting and archived presents, replaces the keys it has and leaves the
    // fixture's others.
    if (kept->is_array()) {
        answer.Edit()["ls"] = *kept;
    } else if (kept->is_object()) {
        for (auto const& [key, rows] : kept->as_object())
            answer.Edit()[key] = rows;
    }
    return answer;
}

}
