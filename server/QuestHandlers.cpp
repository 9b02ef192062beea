/*
 * Carries a quest from its start to its rewards, or skips it in a single request. A start charges
 * stamina and leaves an open record in the player's quest section; an end must match that record's
 * transaction id and chapter, erases it and then pays out, so one start is settled at most once. A
 * skip needs an earlier clear, charges gems as well as stamina and uses no open record. Player
 * state is changed inside the players' Change call, where adding a section may move the others, so
 * references are fetched anew after such steps.
 */
#include "server/QuestHandlers.h"

#include "server/BadgeHandlers.h"
#include "server/CallFields.h"
#include "server/FixtureStore.h"
#include "server/MasterRows.h"
#include "server/MissionProgress.h"
#include "server/PlayerLists.h"
#include "server/PlayerState.h"
#include "server/RaidControl.h"
#include "server/RaidHandlers.h"
#include "server/ResultCode.h"
#include "server/ServerLog.h"
#include "server/ServerTime.h"
#include "server/SlayCounts.h"
#include "server/UserStatus.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace Brenmar::Server {

namespace {

// Result codes that tell the client why a request was refused. Malformed fields are mostly refused
// without one of these, which leaves the code to Refuse.
constexpr int32_t ShortageOfAp = 47;
constexpr int32_t ShortageOfPoint = 16;
// What a skip costs beside the chapter's stamina.
constexpr int64_t SkipGemCount = 5;
constexpr int32_t InvalidQuestId = 48;
constexpr int32_t InvalidQuestTransactionId = 49;
constexpr int32_t InvalidRaidBossUniqueId = 44;

// The chapter type steers two rules: only main chapters earn the bonus campaign, and only raid
// chapters need a boss and spend raid stamina.
constexpr int64_t MainChapterType = 1;
constexpr int64_t RaidChapterType = 5;
// The box list is full at six, as the client's list holds; won boxes take
// transaction ids from here up when the fixture holds none above.
constexpr std::size_t MaxHeldBoxes = 6;
constexpr int64_t FirstBoxTransactionId = 50001;
constexpr int64_t Int32Max = std::numeric_limits<int32_t>::max();

// How a quest ended (qrt) and the chapter result it leaves (qr).
constexpr int64_t EndClear = 1;
constexpr int64_t EndDead = 2;
constexpr int64_t EndRetire = 3;
constexpr int64_t EndTimeUp = 4;
constexpr int64_t ResultClear = 1;
constexpr int64_t ResultAnnihilation = 2;
constexpr int64_t ResultRetire = 3;

// The chapter `qid` names, or the answer that refuses it.
struct QuestChapter {
    int64_t id { 0 };
    std::optional<boost::json::object> row;
    std::optional<Answer> refused;
};

// An unreadable id and an unknown one are refused differently: only the second carries
// InvalidQuestId. `row` is set exactly when `refused` is empty, so callers test `refused` before
// they dereference the row.
QuestChapter ChapterOf(ApiCall const& call)
{
    auto const chapterId = CallFields::Int(call.data, "qid", 1, Int32Max);
    if (!chapterId)
        return { 0, std::nullopt, CallFields::Refuse(call, "'qid' is not a chapter id") };
    auto row = MasterRows::Row(call.fixtures, "ChapterMst", "chapter_id", *chapterId);
    if (!row)
        return { *chapterId, std::nullopt, CallFields::Refuse(call, "no chapter " + std::to_string(*chapterId), InvalidQuestId) };
    return { *chapterId, std::move(row), std::nullopt };
}

// Whether `now` lies inside the chapter's start and end dates, each bound
// inclusive and to the second; an unset bound is open, as the client reads it.
bool InPeriod(boost::json::object const& chapter, std::chrono::system_clock::time_point now)
{
    // Dropping the fraction keeps the last second inside the period: with an end of 12:00:00, a
    // request at 12:00:00.7 still counts.
    auto const second = std::chrono::floor<std::chrono::seconds>(now);
    auto bound = [&](char const* key) -> std::optional<std::chrono::system_clock::time_point> {
        auto const* value = chapter.if_contains(key);
        auto const* text = value ? value->if_string() : nullptr;
        return text && !text->empty() ? ServerTime::Parse(*text) : std::nullopt;
    };
    auto const start = bound("start_datetime");
    auto const end = bound("end_datetime");
    return (!start || *start <= second) && (!end || second <= *end);
}

// The player and then the chapter that a quest start or a skip names, or
// the answer that refuses the first of them that is wrong.
struct CallerAndChapter {
    CallFields::Caller caller;
    QuestChapter chapter;
    std::optional<Answer> refused;
};

// The caller is checked first, so a request wrong in both ways is refused for its player. On
// refusal the other two members are left empty and must not be read.
CallerAndChapter CallerAndChapterOf(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return { {}, {}, std::move(caller.refused) };
    auto named = ChapterOf(call);
    if (named.refused)
        return { {}, {}, std::move(named.refused) };
    return { std::move(caller), std::move(named), std::nullopt };
}

// A missing section, or one of another kind, is replaced by an empty object. The reference holds
// only until another section is added.
boost::json::object& SectionObject(boost::json::object& sections, std::string_view name)
{
    auto& value = sections[name];
    if (!value.is_object())
        value = boost::json::object();
    return value.as_object();
}

// Score parts as the result dialog lists them; the score never goes below 0.
struct Score {
    int64_t comboScore { 0 };
    int64_t criticalKillScore { 0 };
    // Zero or negative: hits taken are a deduction that is added to the total.
    int64_t attackedScore { 0 };
    int64_t total { 0 };
    int64_t rank { 0 };
};

// Score rank: S 1 … E 6.
int64_t ScoreRankOf(int64_t score)
{
    // Highest floor first, so the first one reached decides. A score of 7200 misses 10000 and
    // 8000, reaches 6000 at index 2 and gets rank 3; anything below 2000 falls through to 6.
    constexpr int64_t Floors[] = { 10000, 8000, 6000, 4000, 2000 };
    for (int64_t i = 0; i < 5; ++i) {
        if (score >= Floors[i])
            return i + 1;
    }
    return 6;
}

// With 7000 points, a combo of 30, 2 critical kills and 12 hits taken, the total is 7000 + 300 +
// 60 - 120 = 7240, which is rank 3. QuestEnd has already limited the counts to 32 bits, so these
// 64-bit sums cannot overflow before the clamp.
Score ScoreOf(boost::json::object const& log)
{
    Score score;
    score.comboScore = UserStatus::IntOf(log, "maxcb") * 10;
    score.criticalKillScore = UserStatus::IntOf(log, "crikill") * 30;
    score.attackedScore = -UserStatus::IntOf(log, "atkedcnt") * 10;
    score.total = std::clamp<int64_t>(UserStatus::IntOf(log, "gpoint") + score.comboScore + score.criticalKillScore + score.attackedScore, 0,
        Int32Max);
    score.rank = ScoreRankOf(score.total);
    return score;
}

// The chapter's entry in the profile's quest results, made when missing.
boost::json::object& ChapterResult(boost::json::object& user, boost::json::object const& chapter)
{
    int64_t const chapterId = UserStatus::IntOf(chapter, "chapter_id");
    auto& list = user["quest_chapter"];
    if (!list.is_array())
        list = boost::json::array();
    for (auto& entry : list.as_array()) {
        if (entry.is_object() && UserStatus::IntOf(entry.as_object(), "chid") == chapterId)
            return entry.as_object();
    }
    // A new entry starts with result 0, which is neither a clear nor a loss, so IsCleared stays
    // false for it. Appending may move the other entries, so don't hold a reference to one across
    // this call.
    list.as_array().push_back(boost::json::object {
        { "chid", chapterId }, { "ctp", UserStatus::IntOf(chapter, "chapter_type") }, { "qr", 0 }, { "srank", 0 }, { "score", 0 } });
    return list.as_array().back().as_object();
}

// Only reads, and creates no entry: a chapter without a record is simply not cleared.
bool IsCleared(boost::json::object const& user, int64_t chapterId)
{
    auto const* list = user.if_contains("quest_chapter");
    if (!list || !list->is_array())
        return false;
    for (auto const& entry : list->as_array()) {
        if (entry.is_object() && UserStatus::IntOf(entry.as_object(), "chid") == chapterId)
            return UserStatus::IntOf(entry.as_object(), "qr") == ResultClear;
    }
    return false;
}

// A clear stays a clear; otherwise the latest way of losing counts.
void RecordResult(boost::json::object& entry, int64_t endType, Score const& score, bool& isNewScore)
{
    // Death and running out of time leave the same chapter result; only retiring has its own.
    int64_t const result = endType == EndClear ? ResultClear : endType == EndRetire ? ResultRetire : ResultAnnihilation;
    // A retire after a clear leaves 1 in place, while a retire after a death replaces 2 with 3.
    if (UserStatus::IntOf(entry, "qr") != ResultClear)
        entry["qr"] = result;
    // Only a clear can set a record, and it must beat the stored score; an equal one is not new.
    // Score and rank are written together, so the stored rank belongs to the stored score.
    isNewScore = endType == EndClear && score.total > UserStatus::IntOf(entry, "score");
    if (isNewScore) {
        entry["score"] = score.total;
        entry["srank"] = score.rank;
    }
}

// A clear opens the chapter that follows: the quest panel lists only
// chapters with a record, so without one the next chapter never appears. A
// record already there (cleared or not) is kept as it is. A next chapter the
// master lacks gets no record, which the client's link step would refuse.
void OpenNextChapter(boost::json::object& user, FixtureStore const& fixtures, boost::json::object const& chapter, ServerLog& log)
{
    int64_t const nextId = UserStatus::IntOf(chapter, "next_chapter_id");
    if (nextId <= 0)
        return;
    auto const next = MasterRows::Row(fixtures, "ChapterMst", "chapter_id", nextId);
    if (!next) {
        // A gap in the chapter table is logged and passed over, so the player still gets the
        // rewards of the quest just ended.
        log.Warning("QuestEnd: chapter " + std::to_string(UserStatus::IntOf(chapter, "chapter_id")) + " names next chapter "
            + std::to_string(nextId) + ", which the chapter table lacks");
        return;
    }
    // Called for its side effect: it adds the entry when there is none, and the returned reference
    // is not needed.
    ChapterResult(user, *next);
}

// The box the chapter drops, if the roll finds one (and the list has room):
// a fixed walk over the drop rates by the quest's number, so runs repeat.
std::optional<boost::json::object> DropBox(boost::json::object& sections, FixtureStore const& fixtures, int64_t chapterId, int64_t roll)
{
    // Quest number 3 on chapter 100 gives (183 + 100) % 100 = 83. As 61 and 100 share no factor, a
    // hundred consecutive quest numbers reach each draw from 0 to 99 once.
    int64_t const draw = (roll * 61 + chapterId) % 100;
    int64_t reached = 0;
    std::optional<int64_t> boxId;
    for (auto const& drop : MasterRows::Rows(fixtures, "TreasureDropMst")) {
        if (UserStatus::IntOf(drop, "chapter_id") != chapterId)
            continue;
        // Rates add up along the table. With rates of 50 and 40, draws 0 to 49 take the first box,
        // 50 to 89 the second, and 90 to 99 none, so a draw of 83 takes the second.
        reached += UserStatus::IntOf(drop, "drop_rate");
        if (draw < reached) {
            boxId = UserStatus::IntOf(drop, "treasure_box_id");
            break;
        }
    }
    if (!boxId)
        return std::nullopt;
    auto& boxes = PlayerLists::Seed(sections, fixtures, PlayerLists::Boxes);
    // With a full list the won box is dropped without an error, and the caller carries on with the
    // other rewards.
    if (boxes.size() >= MaxHeldBoxes)
        return std::nullopt;
    int64_t nextId = FirstBoxTransactionId;
    for (auto const& box : boxes) {
        // One above the highest id held, but never below the first id: boxes 50001 and 50004 lead
        // to 50005, and an empty list to 50001.
        if (box.is_object())
            nextId = std::max(nextId, UserStatus::IntOf(box.as_object(), "ttid") + 1);
    }
    boost::json::object box { { "ttid", nextId }, { "tid", *boxId }, { "ot", "" }, { "dcid", chapterId } };
    // The list gets a copy, so the box returned for the answer does not depend on the section
    // staying in place.
    boxes.push_back(box);
    return box;
}

// The quest's number, counting every start and skip of the player.
int64_t NextQuestNumber(boost::json::object& quest)
{
    // The number has two uses: it ends the transaction id and it feeds the box draw. The new value
    // is stored at once, so the next start or skip gets another.
    int64_t const number = UserStatus::IntOf(quest, "seq") + 1;
    quest["seq"] = number;
    return number;
}

// The mission list is put in empty here, and both callers overwrite it afterwards with what the
// quest reached. The profile is taken by value, so removing its own result code touches only this
// copy.
void PutRewards(boost::json::object& answer, int64_t exp, int64_t material, std::optional<boost::json::object> const& box, int64_t nextChapter,
    boost::json::object profile)
{
    answer["qexp"] = exp;
    answer["qmt"] = material;
    if (box)
        answer["bx"] = *box;
    answer["chid"] = nextChapter;
    profile.erase("result");
    answer["uinfo"] = std::move(profile);
    answer["misls"] = boost::json::array();
}

// The bonus campaign the badge answer announces (its rate above 1 with time
// left): while it runs, main quests give that many times their experience
// and material.
struct Bonus {
    double rate { 1.0 };

    bool On() const { return rate > 1.0; }
    int64_t Raise(int64_t amount) const
    {
        // Rounds down: 25 at a rate of 1.5 is 37.5 and becomes 37. The cap is applied while the
        // value is still a double, because converting one too large for the integer type is
        // undefined.
        return On() ? static_cast<int64_t>(std::min(std::floor(static_cast<double>(amount) * rate), static_cast<double>(Int32Max))) : amount;
    }
};

Bonus BonusOf(ApiCall const& call, boost::json::object const& chapter)
{
    if (UserStatus::IntOf(chapter, "chapter_type") != MainChapterType)
        return {};
    auto const badge = MasterRows::Fixture(call.fixtures, "BadgeInfo");
    auto const* rate = badge ? badge->if_contains("bns_mag") : nullptr;
    // A rate that was found implies the fixture exists, so `badge` may be dereferenced from here
    // on. A campaign with no time left counts as none.
    if (!rate || BadgeHandlers::BonusSecondsLeft(*badge, call.time) <= 0)
        return {};
    double const value = rate->is_double() ? rate->as_double() : static_cast<double>(UserStatus::IntOf(*badge, "bns_mag"));
    // Infinite, NaN and small rates all become 1.0, so a bonus can never lower a reward.
    return { std::isfinite(value) && value > 1.0 ? value : 1.0 };
}

void PutBonus(boost::json::object& answer, Bonus const& bonus)
{
    answer["is_bns"] = bonus.On() ? 1 : 0;
    // Written without a campaign too, as 1.0 beside a flag of 0.
    answer["bns_mag"] = bonus.rate;
}

}

// Everything that can be judged from the request and the chapter is checked before the player's
// sections are opened. What depends on the player, such as the raid opponent and the stamina, is
// settled inside the change.
Answer QuestHandlers::QuestStart(ApiCall const& call)
{
    auto named = CallerAndChapterOf(call);
    if (named.refused)
        return std::move(*named.refused);
    auto const& caller = named.caller;
    auto const chapterId = named.chapter.id;
    auto const& chapter = named.chapter.row;
    for (auto key : { "m1", "m2", "m3", "m4" }) {
        // Since each id is checked here, the fallback to 0 when the deck is built below is not
        // reached.
        if (!CallFields::Int(call.data, key, 0, std::numeric_limits<int64_t>::max()))
            return CallFields::Refuse(call, "'" + std::string(key) + "' is not a unit transaction id");
    }
    auto const bossId = CallFields::Int(call.data, "rbid", 0, std::numeric_limits<int64_t>::max());
    auto const raidStamina = CallFields::Int(call.data, "rdst", 0, Int32Max);
    if (!bossId || !raidStamina)
        return CallFields::Refuse(call, "'rbid' and 'rdst' must be whole numbers, 0 or more");
    bool const isRaid = UserStatus::IntOf(*chapter, "chapter_type") == RaidChapterType;
    // Refuses both mismatches: a raid chapter with boss 0, and another chapter with a boss above
    // 0.
    if (isRaid != (*bossId > 0))
        return CallFields::Refuse(call, isRaid ? "a raid quest needs its boss" : "only a raid quest names a boss", InvalidRaidBossUniqueId);
    // Tested apart from the range above, because a quest without a boss may send 0.
    if (isRaid && *raidStamina < 1)
        return CallFields::Refuse(call, "a raid battle spends raid stamina");

    // Read once, so the period check and the stamina use the same moment.
    auto const now = call.time.Now();
    // The client refuses such a start too; a stale screen must not spend stamina on it.
    if (!InPeriod(*chapter, now))
        return CallFields::Refuse(call, "chapter " + std::to_string(chapterId) + " is outside its period", InvalidQuestId);
    boost::json::array deck;
    for (auto key : { "m1", "m2", "m3", "m4" })
        deck.push_back(CallFields::Int(call.data, key, 0, std::numeric_limits<int64_t>::max()).value_or(0));
    // The change returns no answer itself, so a refusal inside it is carried out through this
    // variable and answered afterwards.
    std::optional<int32_t> refusedWith;
    int64_t bossHp = 0;
    std::string transactionId;
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // The raid section before any other is held: adding it may move them.
        if (isRaid) {
            auto const opponent = RaidHandlers::OpponentOf(sections, call.fixtures, *bossId, chapterId, call.time, call.raid.Phase());
            if (!opponent.boss) {
                refusedWith = opponent.refused;
                return;
            }
            // Copied out now, because seeding the user section next may move the boss entry.
            bossHp = UserStatus::IntOf(*opponent.boss, "bhp");
        }
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        // A raid spends the amount the request names and other quests spend the chapter's cost;
        // neither charges both.
        auto const spent = isRaid ? UserStatus::SpendRaidStamina(user, *raidStamina, now)
                                  : UserStatus::SpendStamina(user, UserStatus::IntOf(*chapter, "cost"), now);
        // `user` is not used past this point: adding the quest section may move it.
        if (!spent) {
            // Leaving here comes before the quest section is touched, so a start without enough
            // stamina uses up no number and keeps an earlier open record.
            refusedWith = ShortageOfAp;
            return;
        }
        auto& quest = SectionObject(sections, Section);
        // Player 601's seventh quest gets "Q601-7".
        transactionId = "Q" + std::to_string(caller.account->playerId) + "-" + std::to_string(NextQuestNumber(quest));
        // There is one open record per player. A new start replaces an unfinished one, and
        // QuestEnd then no longer accepts the older id.
        quest["open"] = boost::json::object { { "qtid", transactionId }, { "qid", chapterId }, { "rbid", *bossId }, { "rdst", *raidStamina },
            { "deck", deck } };
    });
    if (refusedWith)
        return CallFields::Refuse(call,
            (*refusedWith == ShortageOfAp ? "not enough stamina for chapter " : "no raid battle on chapter ") + std::to_string(chapterId),
            *refusedWith);
    call.log.Info("QuestStart: " + transactionId + " chapter " + std::to_string(chapterId));
    return Answer(boost::json::object { { "result", 0 }, { "qid", chapterId }, { "qtid", transactionId }, { "rbhp", bossHp },
        { "lmt_sec", UserStatus::IntOf(*chapter, "lmt_sec") } });
}

// The request is checked in full first, then the open record is matched inside the change. The
// payout steps run in a fixed order after that, with the profile for the answer built near the end
// so that it shows their effect.
Answer QuestHandlers::QuestEnd(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    if (caller.refused)
        return std::move(*caller.refused);
    auto const* transaction = call.data.if_contains("qtid");
    auto const endType = CallFields::Int(call.data, "qrt", EndClear, EndTimeUp);
    if (!transaction || !transaction->is_string() || !endType)
        return CallFields::Refuse(call, "'qtid' and 'qrt' must name the quest and how it ended");
    // These fields are read again below without a further check, so a count used later should be
    // listed here.
    for (auto key : { "gpoint", "gitem", "kill", "knkill", "maxcb", "gsscnt", "chscnt", "cricnt", "bdmg", "crikill", "atkedcnt" }) {
        if (!CallFields::Int(call.data, key, 0, Int32Max))
            return CallFields::Refuse(call, "'" + std::string(key) + "' must be a count, 0 or more");
    }
    auto const* killList = call.data.if_contains("kill_list");
    if (!killList || !killList->is_array())
        return CallFields::Refuse(call, "'kill_list' must be a list");
    for (auto const& kill : killList->as_array()) {
        // A row with a count of 0 is accepted, but an enemy id must be at least 1.
        if (!kill.is_object() || !CallFields::Int(kill.as_object(), "eid", 1, Int32Max) || !CallFields::Int(kill.as_object(), "kcnt", 0, Int32Max))
            return CallFields::Refuse(call, "'kill_list' rows must be an enemy id and a count");
    }
    auto named = ChapterOf(call);
    if (named.refused)
        return std::move(*named.refused);
    auto const chapterId = named.id;
    auto const& chapter = named.row;

    std::string const transactionId(transaction->as_string());
    bool const cleared = *endType == EndClear;
    auto const bonus = BonusOf(call, *chapter);
    int64_t exp = 0;
    // Experience comes from the chapter's own enemies and only for a clear. Material is the count
    // sent with the request, which a lost quest keeps too.
    if (cleared) {
        for (auto const& enemy : MasterRows::ChapterEnemies(call.fixtures, chapterId))
            exp += enemy.exp;
    }
    exp = bonus.Raise(exp);
    int64_t const material = bonus.Raise(UserStatus::IntOf(call.data, "gitem"));
    auto const score = ScoreOf(call.data);
    // Decides only whether the answer shows the score; the record and the missions get it either
    // way.
    bool const withScore = UserStatus::IntOf(*chapter, "is_rank") == 1;

    auto const now = call.time.Now();
    // Stays false unless the open record matches, in which case the filled answer is sent;
    // otherwise it is discarded for a refusal.
    bool known = false;
    boost::json::object answer { { "result", 0 } };
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        auto const* open = SectionObject(sections, Section).if_contains("open");
        // The order matters: each test makes the next one possible, and `at` would throw on a
        // record without an id. Both the id and the chapter must match.
        if (!open || !open->is_object() || open->as_object().if_contains("qtid") == nullptr
            || open->as_object().at("qtid") != boost::json::value(transactionId) || UserStatus::IntOf(open->as_object(), "qid") != chapterId)
            return;
        known = true;
        // The boss and the deck are copied before the record is erased, since `open` points into
        // it.
        int64_t const bossId = UserStatus::IntOf(open->as_object(), "rbid");
        // The deck the battle started with gives its raid score bonus.
        std::vector<int64_t> deck;
        if (auto const* started = open->as_object().if_contains("deck"); started && started->is_array()) {
            // An entry that is not a signed integer becomes 0 instead of being left out, so the
            // other units keep their positions.
            for (auto const& tuid : started->as_array())
                deck.push_back(tuid.is_int64() ? tuid.as_int64() : 0);
        }
        // Erased before any reward is given, so a second end with the same id finds no record and
        // pays nothing.
        SectionObject(sections, Section).erase("open");

        // Each step below may add a section, which moves the others: every
        // step looks its sections up afresh rather than keep a reference.
        for (auto const& kill : killList->as_array())
            SlayCounts::Add(sections, call.fixtures, UserStatus::IntOf(kill.as_object(), "eid"), UserStatus::IntOf(kill.as_object(), "kcnt"));
        // Read without raising it: the start already counted this quest.
        auto const roll = UserStatus::IntOf(SectionObject(sections, Section), "seq");
        auto const box = cleared ? DropBox(sections, call.fixtures, chapterId, roll) : std::nullopt;
        // A loss passes 0 experience here, as the sum above was never filled.
        UserStatus::AddExperience(UserStatus::SeedUser(sections, call.fixtures), exp, call.fixtures);
        UserStatus::AddMaterial(UserStatus::SeedUser(sections, call.fixtures), material);
        // Only forward: a player past every tutorial keeps that on a replay.
        if (chapterId == TutorialChapterId) {
            auto& user = UserStatus::SeedUser(sections, call.fixtures);
            if (UserStatus::IntOf(user, "tutorial") < 1)
                user["tutorial"] = 1;
        }
        bool isNewScore = false;
        // The entry is fetched and used within one statement, so no reference to it outlives a
        // step that may move it.
        RecordResult(ChapterResult(UserStatus::SeedUser(sections, call.fixtures), *chapter), *endType, score, isNewScore);
        if (cleared)
            OpenNextChapter(UserStatus::SeedUser(sections, call.fixtures), call.fixtures, *chapter, call.log);

        std::optional<boost::json::object> raidResult;
        if (bossId > 0) {
            // Taken after the experience was added, so the raid sees the player's level as this
            // quest leaves it.
            auto const profile = UserStatus::Profile(call.fixtures, *caller.account, sections, now);
            RaidHandlers::Fighter fighter { caller.account->playerId, {}, deck };
            // A key the profile lacks is sent as 0, so all four are present.
            for (auto const* key : { "nnm", "lv", "rk", "fv_tcid" })
                fighter.info[key] = profile.contains(key) ? profile.at(key) : boost::json::value(0);
            raidResult = RaidHandlers::Fight(sections, call.fixtures, fighter, bossId, UserStatus::IntOf(call.data, "bdmg"), call.time);
        }

        MissionProgress::Quest quest { chapterId, cleared, score.total, {} };
        for (auto const& kill : killList->as_array())
            quest.kills.emplace_back(UserStatus::IntOf(kill.as_object(), "eid"), UserStatus::IntOf(kill.as_object(), "kcnt"));
        // Comes after the raid and before the profile for the answer is built, so whatever it
        // changes in the player's sections can show there.
        auto reached = MissionProgress::Advance(sections, call.fixtures, quest, ServerTime::Format(now));

        // A lost quest names next chapter 0.
        PutRewards(answer, exp, material, box, cleared ? UserStatus::IntOf(*chapter, "next_chapter_id") : 0,
            UserStatus::Profile(call.fixtures, *caller.account, sections, now));
        // Must follow PutRewards, which would otherwise put its empty list over this one.
        answer["misls"] = std::move(reached);
        PutBonus(answer, bonus);
        if (raidResult)
            answer["raid"] = std::move(*raidResult);
        answer["is_rank"] = withScore ? 1 : 0;
        if (withScore)
            answer["qscore"] = boost::json::object { { "maxcb", UserStatus::IntOf(call.data, "maxcb") }, { "maxcbsc", score.comboScore },
                { "crikill", UserStatus::IntOf(call.data, "crikill") }, { "crikillsc", score.criticalKillScore },
                { "atkedcnt", UserStatus::IntOf(call.data, "atkedcnt") }, { "atkedsc", score.attackedScore }, { "score", score.total },
                { "is_new", isNewScore ? 1 : 0 }, { "srank", score.rank } };
    });
    if (!known)
        return CallFields::Refuse(call, "no open quest " + transactionId + " for chapter " + std::to_string(chapterId), InvalidQuestTransactionId);
    call.log.Info("QuestEnd: " + transactionId + " ended " + std::to_string(*endType));
    return Answer(std::move(answer));
}

// Settles a whole quest in one change: the clear, the gems and the stamina are checked first, then
// the same kinds of rewards as a won quest follow. No chapter result or score is written, because
// the clear it requires is already on record.
Answer QuestHandlers::QuestSkip(ApiCall const& call)
{
    auto named = CallerAndChapterOf(call);
    if (named.refused)
        return std::move(*named.refused);
    auto const& caller = named.caller;
    auto const chapterId = named.chapter.id;
    auto const& chapter = named.chapter.row;
    if (UserStatus::IntOf(*chapter, "skip") != 1)
        return CallFields::Refuse(call, "chapter " + std::to_string(chapterId) + " cannot be skipped", InvalidQuestId);
    auto const enemies = MasterRows::ChapterEnemies(call.fixtures, chapterId);
    auto const bonus = BonusOf(call, *chapter);

    auto const now = call.time.Now();
    std::optional<int32_t> refusedWith;
    boost::json::object answer { { "result", 0 } };
    call.players.Change(caller.account->playerId, [&](boost::json::object& sections) {
        // The clear is a matter of the player's own record, so it can only be checked once the
        // sections are open.
        if (!IsCleared(UserStatus::SeedUser(sections, call.fixtures), chapterId)) {
            refusedWith = InvalidQuestId;
            return;
        }
        // Both prices are checked before either is taken.
        auto& user = UserStatus::SeedUser(sections, call.fixtures);
        // Free and paid gems count together, so 3 free and 2 paid cover the price of 5.
        if (UserStatus::IntOf(user, "free_pt") + UserStatus::IntOf(user, "paid_pt") < SkipGemCount) {
            refusedWith = ShortageOfPoint;
            return;
        }
        // This call both tests and charges, so it comes after the gem check; the other way round,
        // a player short of gems would lose stamina for nothing. The gems are taken only once it
        // has succeeded.
        if (!UserStatus::SpendStamina(user, UserStatus::IntOf(*chapter, "cost"), now)) {
            refusedWith = ShortageOfAp;
            return;
        }
        PlayerLists::SpendGems(user, SkipGemCount);
        // Sections are looked up afresh after each step that may add one.
        int64_t exp = 0;
        int64_t material = 0;
        for (auto const& enemy : enemies) {
            exp += enemy.exp;
            material += enemy.material;
            // Each enemy of the chapter counts as one kill, since no battle reports a kill list.
            SlayCounts::Add(sections, call.fixtures, enemy.enemyId, 1);
        }
        // The sum is raised, not each enemy's share, so rounding down happens once.
        exp = bonus.Raise(exp);
        material = bonus.Raise(material);
        // A skip has no start to count it, so it takes its own number here, and that number feeds
        // the box draw.
        auto const roll = NextQuestNumber(SectionObject(sections, Section));
        auto const box = DropBox(sections, call.fixtures, chapterId, roll);
        UserStatus::AddExperience(UserStatus::SeedUser(sections, call.fixtures), exp, call.fixtures);
        UserStatus::AddMaterial(UserStatus::SeedUser(sections, call.fixtures), material);
        // Counts as a clear for the missions but carries no score, because nothing was played.
        MissionProgress::Quest quest { chapterId, true, std::nullopt, {} };
        for (auto const& enemy : enemies)
            quest.kills.emplace_back(enemy.enemyId, 1);
        auto reached = MissionProgress::Advance(sections, call.fixtures, quest, ServerTime::Format(now));
        PutRewards(answer, exp, material, box, UserStatus::IntOf(*chapter, "next_chapter_id"),
            UserStatus::Profile(call.fixtures, *caller.account, sections, now));
        answer["misls"] = std::move(reached);
        // The number of enemies counted as defeated, one for each row of the chapter.
        answer["dcnt"] = static_cast<int64_t>(enemies.size());
        PutBonus(answer, bonus);
    });
    if (refusedWith)
        return CallFields::Refuse(call, "chapter " + std::to_string(chapterId) + " not skipped", *refusedWith);
    return Answer(std::move(answer));
}

}
