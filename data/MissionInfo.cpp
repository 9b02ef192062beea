/*
 * Links a player's mission record to its master row by `mid` and takes over newer progress values.
 */
#include "data/MissionInfo.h"

#include "data/DB.h"
#include "data/MissionLink.h"

namespace Brenmar::Data {

void MissionInfo::LazySetup()
{
    missionData = LinkMission(DB::MissionNormalDatas(), mid, "MissionNormalDatas");
}

void MissionInfo::Update(MissionInfo const& info)
{
    // A record of another mission changes nothing.
    if (info.mid != mid)
        return;
    prg = info.prg;
    flg = info.flg;
    prid = info.prid;
}

}
