#pragma once

#include "data/player/MissionDeadlineInfo.h"

namespace Brenmar::Data {

// The player's progress on an event mission.
class MissionEventInfo : public MissionDeadlineInfo {
public:
    void LazySetup() override;
    void Update(MissionEventInfo const& info) { UpdateFrom(info); }
};
BOOST_DESCRIBE_STRUCT(MissionEventInfo, (MissionDeadlineInfo), ())

}
