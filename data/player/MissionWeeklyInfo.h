#pragma once

#include "data/player/MissionDeadlineInfo.h"

namespace Brenmar::Data {

// The player's progress on a weekly mission.
class MissionWeeklyInfo : public MissionDeadlineInfo {
public:
    void LazySetup() override;
    void Update(MissionWeeklyInfo const& info) { UpdateFrom(info); }
};
BOOST_DESCRIBE_STRUCT(MissionWeeklyInfo, (MissionDeadlineInfo), ())

}
