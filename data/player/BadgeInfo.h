#pragma once

#include "data/DataElementBase.h"
#include "data/player/Countdown.h"
#include "data/player/raid/RaidPhaseTypes.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class QuestChapterData;
class RaidData;

// The home screen's badges: presents and missions waiting, the sales banner,
// the bonus campaign and a summary of the raid event. Its countdowns are
// fixed on the device clock at set-up and run down between answers.
class BadgeInfo : public DataElementBase {
public:
    using DeviceTime = Countdown::DeviceTime;

    std::int32_t pcnt = 0;
    std::int32_t mcnt = 0;
    std::string mb_assetid;
    std::int32_t bns_sec = 0;
    float bns_mag = 0.0f;
    std::int32_t raid_phase = 0;
    std::int32_t rdid = 0;
    std::int32_t raid_entry = 0;
    std::int64_t grbid = 0;
    std::int32_t gchid = 0;
    std::int32_t spw_sec = 0;
    std::int64_t irbid = 0;
    std::int32_t ichid = 0;
    std::int32_t e_sec = 0;
    std::string raid_assetid;

    // A phase the client does not know reads as no raid running.
    void Setup() override;

    std::int32_t MailCount() const { return pcnt; }
    std::int32_t MissionCount() const { return mcnt; }
    bool ShowSalesMiniBanner() const { return !mb_assetid.empty(); }
    std::string const& SalesMiniBannerAssetId() const { return mb_assetid; }
    float BonusRate() const { return bns_mag; }
    std::int32_t RaidId() const { return rdid; }
    std::int64_t GroupRaidBossUniqueId() const { return grbid; }
    std::int64_t IndividualRaidBossUniqueId() const { return irbid; }
    std::int32_t GroupRaidBossChapterId() const { return gchid; }
    std::int32_t IndividualRaidBossChapterId() const { return ichid; }
    std::string const& RaidBannerAssetId() const { return raid_assetid; }
    RaidPhaseTypes RaidPhaseType() const { return raidPhaseType; }
    DeviceTime BonusLimitDateTime() const { return bonusLimit.Deadline(); }
    DeviceTime GroupRaidBossSpawnDateTime() const { return groupRaidBossSpawn.Deadline(); }
    DeviceTime RaidBossEscapeDateTime() const { return raidBossEscape.Deadline(); }

    bool IsLivePhase() const { return raidPhaseType == RaidPhaseTypes::Live; }
    bool IsOthersPhase() const { return raidPhaseType == RaidPhaseTypes::Stored || raidPhaseType == RaidPhaseTypes::Result; }
    bool ShowRaidButton() const { return IsLivePhase() || IsOthersPhase(); }
    bool IsRaidEntry() const { return raid_entry == 1; }
    bool IsSpawnGroupRaid() const { return grbid > 0; }
    bool IsPreparationGroupRaid() const { return grbid <= 0 && spw_sec <= 0; }
    bool IsSpawnIndividualRaid() const { return irbid > 0; }
    // None for an id of 0 or less, or without a raid table.
    std::shared_ptr<Data::RaidData> RaidData() const;
    std::shared_ptr<QuestChapterData> GroupRaidBossChapterData() const;
    std::shared_ptr<QuestChapterData> IndividualRaidBossChapterData() const;
    // Whole seconds left on the device clock, never below 0.
    std::int32_t BonusLimitRemainSeconds() const { return bonusLimit.RemainSeconds(); }
    std::int32_t GroupRaidBossSpawnRemainSeconds() const { return groupRaidBossSpawn.RemainSeconds(); }
    std::int32_t RaidBossEscapeRemainSeconds() const { return raidBossEscape.RemainSeconds(); }

private:
    RaidPhaseTypes raidPhaseType = RaidPhaseTypes::None;
    Countdown bonusLimit;
    Countdown groupRaidBossSpawn;
    Countdown raidBossEscape;
};
BOOST_DESCRIBE_STRUCT(BadgeInfo, (DataElementBase),
    (pcnt, mcnt, mb_assetid, bns_sec, bns_mag, raid_phase, rdid, raid_entry, grbid, gchid, spw_sec, irbid, ichid, e_sec, raid_assetid))

}
