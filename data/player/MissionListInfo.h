#pragma once

#include "data/DataElementBase.h"
#include "data/player/MissionEventInfo.h"
#include "data/player/MissionInfo.h"
#include "data/player/MissionWeeklyInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Brenmar::Data {

// The answer of the mission-list request: the player's normal, weekly and event missions.
class MissionListInfo : public DataElementBase {
public:
    std::vector<std::shared_ptr<MissionInfo>> normal;
    std::vector<std::shared_ptr<MissionWeeklyInfo>> weekly;
    std::vector<std::shared_ptr<MissionEventInfo>> limited;

    void Setup() override;
    // Every record of the three lists runs both of its steps.
    void LazySetup() override;

    std::vector<std::shared_ptr<MissionInfo>> const& Normals() const { return normals; }
    std::vector<std::shared_ptr<MissionWeeklyInfo>> const& Weeklies() const { return weeklies; }
    std::vector<std::shared_ptr<MissionEventInfo>> const& Events() const { return events; }
    void SetNormals(std::vector<std::shared_ptr<MissionInfo>> value) { normals = std::move(value); }
    void SetWeeklies(std::vector<std::shared_ptr<MissionWeeklyInfo>> value) { weeklies = std::move(value); }
    void SetEvents(std::vector<std::shared_ptr<MissionEventInfo>> value) { events = std::move(value); }

    // Marks the missions a quest answer names as achieved: the normal record of
    // each id, or else its event record. An id of neither kind is left alone.
    void UpdateMissionClearedInfo(std::span<std::uint32_t const> missions);

private:
    std::vector<std::shared_ptr<MissionInfo>> normals;
    std::vector<std::shared_ptr<MissionWeeklyInfo>> weeklies;
    std::vector<std::shared_ptr<MissionEventInfo>> events;
};
BOOST_DESCRIBE_STRUCT(MissionListInfo, (DataElementBase), (normal, weekly, limited))

}
