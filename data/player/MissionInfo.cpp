/*
 * Links a normal mission record to its master row and takes over fresher progress, with no
 * deadline to reread.
 */
#include "data/player/MissionInfo.h"

#include "data/DB.h"
#include "data/player/MissionLink.h"

namespace Brenmar::Data {

void MissionInfo::LazySetup()
{
    missionData = LinkMission(DB::MissionNormalDatas(), mid, "MissionNormalDatas");
}

void MissionInfo::Update(MissionInfo const& info)
{
    CopyProgress(info);
}

}
