/*
 * Holds the server's full answer about one raid boss and the values derived from it. The described
 * public fields are filled first, then Validation turns cg and bst into enums and starts the spawn
 * and escape countdowns from spw_sec and e_sec. Getters for category, status and time read those
 * derived members, while the others return the received fields or look up master data on each
 * call. An answer with an error result also passes Validation, but without setting the derived
 * members.
 */
#pragma once

#include "data/master/RaidData.h"
#include "data/player/Countdown.h"
#include "data/player/raid/DamageRankingPlayerInfo.h"
#include "data/player/raid/RaidBossStatus.h"
#include "data/player/raid/RaidCategory.h"
#include "data/player/raid/RaidPlayerInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Data {

// Only used through shared_ptr here, so a declaration is enough. RaidData needs its full header
// because its nested Vector2 is named below.
class EnemyData;
class QuestChapterData;

// One raid boss in full: whose it is, its status, HP and countdowns, who
// found it, who is best and who dealt the last blow, the damage ranking,
// and this player's damage, score and points against it. Only `hpflg`
// changes locally.
class RaidBossInfoResponse : public Net::APIResponse {
public:
    std::int64_t rbid = 0;
    std::int32_t rdid = 0;
    std::int32_t chid = 0;
    // Raw category number; Category() gives the checked enum, which also decides how the boss's
    // enemy, name and image position are looked up.
    std::int32_t cg = 0;
    std::int32_t bst = 0;
    std::string edt;
    std::int32_t getbns = 0;
    // Like e_sec, a number of seconds counted from the moment of validation; the stored value does
    // not change afterwards.
    std::int32_t spw_sec = 0;
    std::int32_t e_sec = 0;
    // Null when the answer names no such player; the same goes for mvp and last.
    std::shared_ptr<RaidPlayerInfo> owner;
    // Only the value 1 counts as requested; see IsHelpRequest().
    std::int32_t hpflg = 0;
    std::int32_t bhp = 0;
    std::int32_t bmhp = 0;
    std::int32_t gbns = 0;
    std::int32_t gdbns = 0;
    // One bad row makes Validation refuse the whole answer.
    std::vector<std::shared_ptr<DamageRankingPlayerInfo>> rnkls;
    std::int32_t dmgrk = 0;
    std::int64_t ttldmg = 0;
    std::int64_t dmgsc = 0;
    std::int64_t getsc = 0;
    std::int64_t getpt = 0;
    std::shared_ptr<RaidPlayerInfo> mvp;
    std::shared_ptr<RaidPlayerInfo> last;

    bool Validation() override;

    RaidCategory Category() const { return category; }
    Data::RaidBossStatus BossStatus() const { return bossStatus; }
    // A fixed point in device time; GroupRaidBossSpawnRemainSeconds() gives what is left of the
    // same countdown.
    Countdown::DeviceTime GroupRaidBossSpawnDateTime() const { return groupRaidBossSpawn.Deadline(); }
    Countdown::DeviceTime RaidBossEscapeDateTime() const { return raidBossEscape.Deadline(); }

    std::int64_t RaidBossUniqueId() const { return rbid; }
    std::int32_t RaidId() const { return rdid; }
    std::int32_t RaidBossChapterId() const { return chid; }
    std::string const& RaidEndDate() const { return edt; }
    std::int32_t GetGroupBossDefeatScoreBonus() const { return getbns; }
    std::int32_t RaidBossHp() const { return bhp; }
    std::int32_t RaidBossMaxHp() const { return bmhp; }
    std::int32_t GroupRankingScoreBonus() const { return gbns; }
    std::int32_t GroupSubjugationScoreBonus() const { return gdbns; }
    std::vector<std::shared_ptr<DamageRankingPlayerInfo>> const& DamageRankingList() const { return rnkls; }
    std::int32_t DamageRanking() const { return dmgrk; }
    std::int64_t TotalDamage() const { return ttldmg; }
    std::int64_t DamageScore() const { return dmgsc; }
    std::int64_t GetScore() const { return getsc; }
    std::int64_t GetPoint() const { return getpt; }
    std::shared_ptr<RaidPlayerInfo> const& OwnerPlayerInfo() const { return owner; }
    std::shared_ptr<RaidPlayerInfo> const& MVPPlayerInfo() const { return mvp; }
    std::shared_ptr<RaidPlayerInfo> const& LastAttackPlayerInfo() const { return last; }

    std::shared_ptr<Data::RaidData> RaidData() const;
    std::shared_ptr<QuestChapterData> RaidBossChapterData() const;
    std::shared_ptr<EnemyData> RaidBossEnemyData() const;
    std::string BossName() const;
    Data::RaidData::Vector2 RaidBossRawImagePosition() const;
    bool IsHelpRequest() const { return hpflg == 1; }
    std::int32_t GroupRaidBossSpawnRemainSeconds() const { return groupRaidBossSpawn.RemainSeconds(); }
    std::int32_t RaidBossEscapeRemainSeconds() const { return raidBossEscape.RemainSeconds(); }

    // After a successful help request, so the help button stays off.
    void HelpRequestCompleted() { hpflg = 1; }

private:
    // Undefined until Validation accepts an answer without an error result, so check for an error
    // before relying on it.
    RaidCategory category = RaidCategory::Undefined;
    Data::RaidBossStatus bossStatus = Data::RaidBossStatus::Undefined;
    Countdown groupRaidBossSpawn;
    Countdown raidBossEscape;
};
// These names are the keys of the server's answer, such as rbid and chid, so renaming a field
// breaks the match. Derived members are not listed.
BOOST_DESCRIBE_STRUCT(RaidBossInfoResponse, (Net::APIResponse),
    (rbid, rdid, chid, cg, bst, edt, getbns, spw_sec, e_sec, owner, hpflg, bhp, bmhp, gbns, gdbns, rnkls, dmgrk, ttldmg, dmgsc, getsc,
        getpt, mvp, last))

}
