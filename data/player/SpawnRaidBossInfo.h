#pragma once

#include "data/Forward.h"
#include "data/player/Countdown.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

// A raid boss that an opened or exchanged treasure box spawned.
class SpawnRaidBossInfo {
public:
    std::int64_t rbid = 0;
    std::int32_t chid = 0;
    std::int32_t e_sec = 0;
    std::int32_t bshp = 0;
    std::string rdnm;

    virtual ~SpawnRaidBossInfo() = default;

    // Fails without a boss or a chapter; otherwise the escape countdown
    // starts, `e_sec` seconds from now, as every raid record's does.
    virtual bool Validation();

    // The spawn part of a box or exchange answer that succeeded: no record, or
    // one with no boss (which is dropped here), means no spawn and is valid;
    // otherwise the record's own validation decides.
    static bool ValidateSpawn(std::shared_ptr<SpawnRaidBossInfo>& raid);
    // A spawn record that names a boss.
    static bool IsSpawn(std::shared_ptr<SpawnRaidBossInfo> const& raid) { return raid && raid->rbid > 0; }

    std::int64_t RaidBossUniqueId() const { return rbid; }
    std::int32_t RaidBossChapterId() const { return chid; }
    // The boss's raid quest; null when the chapter table has no such row.
    std::shared_ptr<QuestChapterData> RaidBossChapterData() const;
    std::int32_t RaidBossHp() const { return bshp; }
    std::string const& RaidBossName() const { return rdnm; }
    std::int32_t RaidBossEscapeRemainSec() const { return e_sec; }
    Countdown::DeviceTime RaidBossEscapeDateTime() const { return raidBossEscape.Deadline(); }
    std::int32_t RaidBossEscapeRemainSeconds() const { return raidBossEscape.RemainSeconds(); }

private:
    Countdown raidBossEscape;
};
BOOST_DESCRIBE_STRUCT(SpawnRaidBossInfo, (), (rbid, chid, e_sec, bshp, rdnm))

}
