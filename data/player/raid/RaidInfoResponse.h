/*
 * Holds the raid state answer as received and reads phases, boss states and master rows out of it.
 * The base class checks the phase and then calls RaidValidation, which starts the two countdowns
 * and checks the three reward lists. Deadlines and remaining seconds therefore mean something only
 * after validation. Master rows are looked up on each call and can be none.
 */
#pragma once

#include "data/player/Countdown.h"
#include "data/player/RewardInfo.h"
#include "data/player/Countdown.h"
#include "data/player/raid/RaidPhaseResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Data {

class QuestChapterData;
class RaidData;

// The player's whole standing in the raid event: phase, entry, group,
// rankings, score, the raid-point item and both bosses. Replaced as a whole
// by every answer; its countdowns become device-clock deadlines when it is
// validated, so they run down between requests.
class RaidInfoResponse : public RaidPhaseResponse {
public:
    std::int32_t rdid = 0;
    std::int32_t entry = 0;
    std::string gp; // chosen by players: shown through StringExtensions::EscapeRichText
    std::int32_t grk = 0;
    std::int64_t gsc = 0;
    std::int32_t gbns = 0;
    std::int32_t gdbns = 0;
    std::int32_t girk = 0;
    std::int32_t irk = 0;
    std::int64_t ttlsc = 0;
    std::int32_t riid = 0;
    std::int32_t rcnt = 0;
    std::int64_t grbid = 0;
    std::int32_t gchid = 0;
    // The seconds as sent; this number does not run down. Use GroupRaidBossSpawnRemainSeconds for
    // the time left now.
    std::int32_t spw_sec = 0;
    std::int32_t gbhp = 0;
    std::int32_t gbmhp = 0;
    std::int64_t irbid = 0;
    std::int32_t ichid = 0;
    // Also the number as sent; RaidBossEscapeRemainSeconds gives the running value.
    std::int32_t e_sec = 0;
    std::int32_t ibhp = 0;
    std::int32_t ibmhp = 0;
    std::int32_t result_flg = 0;
    std::vector<std::shared_ptr<RewardInfo>> rwls;
    std::vector<std::shared_ptr<RewardInfo>> girwls;
    std::vector<std::shared_ptr<RewardInfo>> grwls;

    Countdown::DeviceTime GroupRaidBossSpawnDateTime() const { return groupRaidBossSpawn.Deadline(); }
    Countdown::DeviceTime RaidBossEscapeDateTime() const { return raidBossEscape.Deadline(); }

    std::int32_t RaidId() const { return rdid; }
    std::string const& GroupName() const { return gp; }
    std::int32_t GroupRanking() const { return grk; }
    std::int64_t GroupTotalScore() const { return gsc; }
    std::int32_t GroupRankingScoreBonus() const { return gbns; }
    std::int32_t GroupSubjugationScoreBonus() const { return gdbns; }
    std::int32_t GroupPersonalRanking() const { return girk; }
    std::int32_t PersonalRanking() const { return irk; }
    std::int64_t TotalScore() const { return ttlsc; }
    std::int32_t RaidPointItemId() const { return riid; }
    std::int32_t RaidPointItemCount() const { return rcnt; }
    std::int64_t GroupRaidBossUniqueId() const { return grbid; }
    std::int32_t GroupRaidBossChapterId() const { return gchid; }
    std::int32_t GroupRaidBossHp() const { return gbhp; }
    std::int32_t GroupRaidBossMaxHp() const { return gbmhp; }
    std::int64_t IndividualRaidBossUniqueId() const { return irbid; }
    std::int32_t IndividualRaidBossChapterId() const { return ichid; }
    std::int32_t IndividualRaidBossHp() const { return ibhp; }
    std::int32_t IndividualRaidBossMaxHp() const { return ibmhp; }
    std::vector<std::shared_ptr<RewardInfo>> const& PersonalRankingRewardList() const { return rwls; }
    std::vector<std::shared_ptr<RewardInfo>> const& GroupPersonalRankingRewardList() const { return girwls; }
    std::vector<std::shared_ptr<RewardInfo>> const& GroupRankingRewardList() const { return grwls; }

    bool IsLivePhase() const { return RaidPhaseType() == RaidPhaseTypes::Live; }
    bool IsStoredPhase() const { return RaidPhaseType() == RaidPhaseTypes::Stored; }
    bool IsResultPhase() const { return RaidPhaseType() == RaidPhaseTypes::Result; }
    // Of the defined phases only None is inactive; Undefined, held until validation has read the
    // phase, is inactive as well.
    bool IsActiveRaid() const { return IsLivePhase() || IsStoredPhase() || IsResultPhase(); }
    // Only 1 counts as entered; another value reads as not entered.
    bool IsEntry() const { return entry == 1; }
    bool IsResultConfirm() const { return result_flg == 1; }
    // An id of 0 or less means no boss, so -3 reads the same as 0.
    bool IsSpawnGroupRaid() const { return grbid > 0; }
    // No group boss and no countdown to its spawn.
    bool IsPreparationGroupRaid() const { return grbid <= 0 && spw_sec <= 0; }
    bool IsSpawnIndividualRaid() const { return irbid > 0; }
    // Asks the clock on each call, so two calls on the same answer can differ.
    std::int32_t GroupRaidBossSpawnRemainSeconds() const { return groupRaidBossSpawn.RemainSeconds(); }
    std::int32_t RaidBossEscapeRemainSeconds() const { return raidBossEscape.RemainSeconds(); }

    // The return type is qualified because inside the class the plain name RaidData means this
    // method.
    std::shared_ptr<Data::RaidData> RaidData() const;
    std::shared_ptr<QuestChapterData> GroupRaidBossChapterData() const;
    std::shared_ptr<QuestChapterData> IndividualRaidBossChapterData() const;

protected:
    // Called by RaidPhaseResponse::Validation once the phase is known to be defined, and not for
    // an answer with an error result.
    bool RaidValidation() override;

private:
    Countdown groupRaidBossSpawn;
    Countdown raidBossEscape;
};
// Boost.Describe reports only the members listed here, so a new wire field must be added to the
// list too. The countdowns are left out because they are derived, not received.
BOOST_DESCRIBE_STRUCT(RaidInfoResponse, (RaidPhaseResponse),
    (rdid, entry, gp, grk, gsc, gbns, gdbns, girk, irk, ttlsc, riid, rcnt, grbid, gchid, spw_sec, gbhp, gbmhp, irbid, ichid,
        e_sec, ibhp, ibmhp, result_flg, rwls, girwls, grwls))

}
