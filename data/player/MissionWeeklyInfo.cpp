/*
 * Links a weekly mission to its row in the weekly master table.
 */
#include "data/player/MissionWeeklyInfo.h"

#include "data/DB.h"

namespace Brenmar::Data {

void MissionWeeklyInfo::LazySetup()
{
    LinkMissionData(DB::MissionWeeklyDatas(), "MissionWeeklyDatas");
}

}
