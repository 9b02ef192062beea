#pragma once

#include "data/LinkCheck.h"
#include "data/master/MissionData.h"

#include <memory>
#include <vector>

namespace Brenmar::Data {

// A player mission record's master row: the first row with its `mid` in the
// mission list of its kind. A missing row fails the load under the data check.
inline std::shared_ptr<MissionData> LinkMission(std::vector<std::shared_ptr<MissionData>> const& table, std::int32_t mid, char const* tableName)
{
    std::shared_ptr<MissionData> found;
    LinkCheck::Run("player mission mid=" + std::to_string(mid), [&] {
        for (auto const& row : table) {
            if (row && row->mid == mid) {
                found = row;
                return;
            }
        }
        LinkCheck::Missing(tableName, "mid", mid, "mission record");
    });
    return found;
}

}
