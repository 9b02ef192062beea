/*
 * Holds one help-list row as it came from the server, together with two values worked out from it:
 * the boss status and the escape countdown. The public fields are filled first, by the names
 * described at the end, and Validation then derives the private members from bst and e_sec. Until
 * that has succeeded, the status and countdown getters have nothing meaningful to give. The master
 * data getters look their rows up on each call instead of storing them.
 */
#pragma once

#include "data/player/Countdown.h"
#include "data/player/raid/RaidBossStatus.h"
#include "data/player/raid/RaidPlayerInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class EnemyData;
class QuestChapterData;
class RaidData;

// A row of the help list: another player's own boss that they asked help
// against. Help bosses are always individual bosses.
class HelpRaidBossInfo {
public:
    std::int64_t rbid = 0;
    std::int32_t rdid = 0;
    std::int32_t chid = 0;
    // May be null after Validation, so test it before use.
    std::shared_ptr<RaidPlayerInfo> owner;
    // Raw status number; read BossStatus() for the checked enum.
    std::int32_t bst = 0;
    std::string edt;
    // Seconds left when the row was validated; it does not tick down.
    // RaidBossEscapeRemainSeconds() gives the current value.
    std::int32_t e_sec = 0;
    std::int32_t bhp = 0;
    std::int32_t bmhp = 0;
    std::int64_t ttldmg = 0;
    std::int64_t dmgsc = 0;
    std::int64_t getsc = 0;
    std::int64_t getpt = 0;

    virtual ~HelpRaidBossInfo() = default;
    // An owner without a player id is dropped; the row stays valid.
    virtual bool Validation();

    Data::RaidBossStatus BossStatus() const { return bossStatus; }
    Countdown::DeviceTime RaidBossEscapeDateTime() const { return raidBossEscape.Deadline(); }

    std::int64_t RaidBossUniqueId() const { return rbid; }
    std::int32_t RaidId() const { return rdid; }
    std::int32_t RaidBossChapterId() const { return chid; }
    std::shared_ptr<RaidPlayerInfo> const& OwnerPlayerInfo() const { return owner; }
    std::string const& RaidEndDate() const { return edt; }
    std::int32_t RaidBossEscapeRemainSeconds() const { return raidBossEscape.RemainSeconds(); }
    std::int32_t RaidBossHp() const { return bhp; }
    std::int32_t RaidBossMaxHp() const { return bmhp; }
    std::int64_t TotalDamage() const { return ttldmg; }
    std::int64_t DamageScore() const { return dmgsc; }
    std::int64_t GetScore() const { return getsc; }
    std::int64_t GetPoint() const { return getpt; }

    // The method has the same name as the class it returns, so inside this class the type has to
    // be written Data::RaidData.
    std::shared_ptr<Data::RaidData> RaidData() const;
    std::shared_ptr<QuestChapterData> RaidBossChapterData() const;
    std::shared_ptr<EnemyData> RaidBossEnemyData() const;
    std::string BossName() const;

private:
    // Stays Undefined when Validation refuses the row's status.
    Data::RaidBossStatus bossStatus = Data::RaidBossStatus::Undefined;
    Countdown raidBossEscape;
};
// Lists the received fields only; the derived status and countdown are left out because Validation
// sets them.
BOOST_DESCRIBE_STRUCT(HelpRaidBossInfo, (), (rbid, rdid, chid, owner, bst, edt, e_sec, bhp, bmhp, ttldmg, dmgsc, getsc, getpt))

}
