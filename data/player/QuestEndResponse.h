#pragma once

#include "data/player/RaidBattleResultInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UserInfo.h"
#include "net/APIResponse.h"
#include "net/ScoreRankInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {

// What a quest earned: experience, material, a box, the next chapter, the
// profile after it, cleared missions and, for some quests, the raid battle's
// result and the score ranking. The profile is the player's resulting
// state; experience and material are the amounts the quest earned.
class QuestEndResponse : public Net::APIResponse {
public:
    std::int32_t qexp = 0;
    std::int32_t qmt = 0;
    std::shared_ptr<TreasureBoxInfo> bx;
    std::uint32_t chid = 0;
    std::shared_ptr<Data::UserInfo> uinfo;
    std::vector<std::uint32_t> misls;
    std::int32_t is_bns = 0;
    float bns_mag = 0.0f;
    std::optional<RaidBattleResultInfo> raid;
    std::int32_t is_rank = 0;
    std::optional<Net::ScoreRankInfo> qscore;

    // Drops a raid part that names no boss; fails on a raid part with a bad
    // status. A score ranking is only claimed when the answer carries one.
    bool Validation() override;

    std::int32_t EarnExp() const { return qexp; }
    std::int32_t EnhanceMaterial() const { return qmt; }
    std::uint32_t NextChapterId() const { return chid; }
    std::vector<std::uint32_t> const& ClearedMissionId() const { return misls; }
    std::shared_ptr<Data::UserInfo> const& UserInfo() const { return uinfo; }
    bool IsBonusup() const { return is_bns == 1; }
    float BonusRate() const { return bns_mag; }
    bool HasRaidBattleResult() const { return raid.has_value(); }
    RaidBattleResultInfo const* RaidBattleResult() const { return raid ? &*raid : nullptr; }
    // Only with the ranking present: a flag alone would leave the result
    // dialog a record that is not there, for any kind of quest.
    bool HasScoreRankResult() const { return is_rank == 1 && qscore.has_value(); }
    Net::ScoreRankInfo const* ScoreRankResult() const { return qscore ? &*qscore : nullptr; }
    // None without a box (or with box id 0); linked to its masters on first use.
    std::shared_ptr<TreasureBoxInfo> GetTreasureBoxInfo() const;
    // The rule of both quest answers: none for no box or box id 0, else the
    // box, run through its setup steps first when it is not linked yet.
    static std::shared_ptr<TreasureBoxInfo> LinkedBox(std::shared_ptr<TreasureBoxInfo> const& box);
};
BOOST_DESCRIBE_STRUCT(QuestEndResponse, (Net::APIResponse), (qexp, qmt, bx, chid, uinfo, misls, is_bns, bns_mag, raid, is_rank, qscore))

}
