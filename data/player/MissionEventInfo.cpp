/*
 * Links an event mission record to its row in DB::MissionEventDatas.
 */
#include "data/player/MissionEventInfo.h"

#include "data/DB.h"

namespace Brenmar::Data {

void MissionEventInfo::LazySetup()
{
    LinkMissionData(DB::MissionEventDatas(), "MissionEventDatas");
}

}
