#pragma once

#include "data/player/TreasureBoxInfo.h"
#include "data/player/UserInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// What a skipped quest earned, as a quest's end does, with the enemies the
// skip counts as defeated.
class QuestSkipResponse : public Net::APIResponse {
public:
    std::int32_t qexp = 0;
    std::int32_t qmt = 0;
    std::shared_ptr<TreasureBoxInfo> bx;
    std::int32_t chid = 0;
    std::shared_ptr<Data::UserInfo> uinfo;
    std::vector<std::uint32_t> misls;
    std::int32_t dcnt = 0;
    std::int32_t is_bns = 0;
    float bns_mag = 0.0f;

    std::int32_t EarnExp() const { return qexp; }
    std::int32_t EnhanceMaterial() const { return qmt; }
    std::int32_t DefeatEnemyCount() const { return dcnt; }
    std::int32_t NextChapterId() const { return chid; }
    std::vector<std::uint32_t> const& ClearedMissionId() const { return misls; }
    std::shared_ptr<Data::UserInfo> const& UserInfo() const { return uinfo; }
    bool IsBonusup() const { return is_bns == 1; }
    float BonusRate() const { return bns_mag; }
    std::shared_ptr<TreasureBoxInfo> GetTreasureBoxInfo() const;

    // A success must carry the profile the skip changed: applying it is the skip.
    bool Validation() override;
};
BOOST_DESCRIBE_STRUCT(QuestSkipResponse, (Net::APIResponse), (qexp, qmt, bx, chid, uinfo, misls, dcnt, is_bns, bns_mag))

}
