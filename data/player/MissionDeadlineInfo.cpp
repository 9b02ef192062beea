/*
 * Reads a mission's deadline text into a date, links its master row, and takes over newer
 * progress.
 */
#include "data/player/MissionDeadlineInfo.h"

#include "data/player/MissionLink.h"
#include "data/master/PeriodDate.h"

namespace Brenmar::Data {

void MissionDeadlineInfo::Setup()
{
    dateTimeLimit = ReadPeriodDate(dt, "player mission mid=" + std::to_string(mid) + " dt");
}

void MissionDeadlineInfo::UpdateFrom(MissionDeadlineInfo const& info)
{
    // When the copy is refused, the deadline stays as it was too.
    if (!CopyProgress(info))
        return;
    // The text must be replaced first, since Setup parses dt.
    dt = info.dt;
    Setup();
}

void MissionDeadlineInfo::LinkMissionData(std::vector<std::shared_ptr<Data::MissionData>> const& table, char const* tableName)
{
    missionData = LinkMission(table, mid, tableName);
}

}
