#pragma once

#include "data/DataElementBase.h"
#include "data/master/SituationTypes.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One row of "VoiceMst": a receptionist's line, when it may be spoken and for
// which costumes. Lines of play rule 1 or 2 keep the local time of their last
// play in the device's preference store.
class VoiceSituationData : public DataElementBase {
public:
    static constexpr std::int32_t PlayOncePerDay = 2;

    std::int32_t vid = 0;
    std::int32_t sitp = 0;
    std::string asset_id;
    std::int32_t priority = 0;
    std::int32_t playtp = 0;
    std::optional<std::vector<std::int32_t>> cosls;

    void Setup() override;

    std::int32_t VoiceId() const { return vid; }
    SituationTypes SituationType() const { return situationType; }
    std::string const& VoiceAssetId() const { return asset_id; }
    std::int32_t Priority() const { return priority; }
    std::int32_t PlayType() const { return playtp; }
    std::optional<std::vector<std::int32_t>> const& CostumeIds() const { return cosls; }
    bool IsCache() const { return false; }
    std::string SaveKey() const { return "br_vp_" + std::to_string(vid); }

    bool IsAvailable(std::int32_t costumeId) const;
    bool IsPlayAvailable() const;
    bool IsPlayedToday() const;
    void VoicePlayed() const;

private:
    SituationTypes situationType = SituationTypes::Undefined;
};
BOOST_DESCRIBE_STRUCT(VoiceSituationData, (DataElementBase), (vid, sitp, asset_id, priority, playtp, cosls))

}
