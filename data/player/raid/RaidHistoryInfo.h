#pragma once

#include "data/player/raid/RaidBossStatus.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

class EnemyData;
class QuestChapterData;
class RaidData;

// A raid boss the player fought, as the battle history lists it; the group
// and individual rows name the boss in their own way.
class RaidHistoryInfo {
public:
    std::int64_t rbid = 0;
    std::int32_t rdid = 0;
    std::int32_t chid = 0;
    std::int32_t bst = 0;
    std::string edt;
    std::int32_t bhp = 0;
    std::int32_t bmhp = 0;
    std::int64_t ttldmg = 0;
    std::int64_t dmgsc = 0;
    std::int64_t getsc = 0;
    std::int64_t getpt = 0;

    virtual ~RaidHistoryInfo() = default;
    virtual std::shared_ptr<EnemyData> RaidBossEnemyData() const;
    virtual std::string BossName() const { return {}; }
    // An end date that does not parse leaves RaidEndDateTime unset; the row stays valid.
    virtual bool Validation();

    std::int64_t RaidBossUniqueId() const { return rbid; }
    std::int32_t RaidId() const { return rdid; }
    std::shared_ptr<Data::RaidData> RaidData() const;
    std::int32_t RaidBossChapterId() const { return chid; }
    std::shared_ptr<QuestChapterData> RaidBossChapterData() const;
    Data::RaidBossStatus BossStatus() const { return bossStatus; }
    std::string const& RaidEndDate() const { return edt; }
    std::optional<DateTime> const& RaidEndDateTime() const { return raidEndDateTime; }
    std::int32_t RaidBossHp() const { return bhp; }
    std::int32_t RaidBossMaxHp() const { return bmhp; }
    std::int64_t TotalDamage() const { return ttldmg; }
    std::int64_t DamageScore() const { return dmgsc; }
    std::int64_t GetScore() const { return getsc; }
    std::int64_t GetPoint() const { return getpt; }

private:
    Data::RaidBossStatus bossStatus = Data::RaidBossStatus::Undefined;
    std::optional<DateTime> raidEndDateTime;
};
BOOST_DESCRIBE_STRUCT(RaidHistoryInfo, (), (rbid, rdid, chid, bst, edt, bhp, bmhp, ttldmg, dmgsc, getsc, getpt))

}
