#pragma once

#include "data/DataElementBase.h"
#include "data/player/MissionRecordState.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

class MissionData;

// The player's progress on a normal mission.
class MissionInfo : public DataElementBase, public MissionRecordState<MissionInfo> {
public:
    std::int32_t mid = 0;
    std::int32_t prg = 0;
    std::int32_t flg = 0;
    std::int32_t prid = 0;

    void LazySetup() override;

    std::int32_t MissionId() const { return mid; }
    std::shared_ptr<Data::MissionData> const& MissionData() const { return missionData; }
    void SetMissionData(std::shared_ptr<Data::MissionData> data) { missionData = std::move(data); }

    // Takes the fresh progress of the same mission; another mission changes nothing.
    void Update(MissionInfo const& info);

private:
    std::shared_ptr<Data::MissionData> missionData;
};
BOOST_DESCRIBE_STRUCT(MissionInfo, (DataElementBase), (mid, prg, flg, prid))

}
