#pragma once

#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Brenmar::Net {

// The started quest: its transaction id, the battle's time limit and, for a
// raid battle, the boss's HP now. The stamina is not on the wire: the raid
// boss screen records there the raid stamina it chose, for the battle.
class QuestStartResponse : public APIResponse {
public:
    std::int32_t qid = 0;
    std::string qtid;
    std::int32_t rbhp = 0;
    std::int32_t lmt_sec = 0;

    std::int32_t ChapterId() const { return qid; }
    std::string const& QuestTransactionId() const { return qtid; }
    std::int32_t RaidBossHp() const { return rbhp; }
    std::int32_t BattleLimmitTime() const { return lmt_sec; }
    std::int32_t UseStamina() const { return useStamina; }
    // A battle spends at least one.
    void SetUseStamina(std::int32_t value) { useStamina = std::max(1, value); }

private:
    std::int32_t useStamina = 1;
};
BOOST_DESCRIBE_STRUCT(QuestStartResponse, (APIResponse), (qid, qtid, rbhp, lmt_sec))

}
