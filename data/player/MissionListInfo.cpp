/*
 * Holds the player's missions in two sets of lists: the ones filled from the answer and the
 * working ones behind the accessors. Setup copies the first into the second, so it must run before
 * LazySetup, which sets up the records of the working lists. Later clears change those same
 * records in place.
 */
#include "data/player/MissionListInfo.h"

#include "data/player/MissionState.h"

namespace Brenmar::Data {

void MissionListInfo::Setup()
{
    // Only the pointers are copied, so both lists share their records.
    normals = normal;
    weeklies = weekly;
    events = limited;
}

void MissionListInfo::LazySetup()
{
    auto setUp = [](auto const& records) {
        for (auto const& record : records) {
            if (record)
                record->AllSetup();
        }
    };
    setUp(normals);
    setUp(weeklies);
    setUp(events);
}

namespace {

template<typename Records>
auto* FindMission(Records const& records, std::uint32_t mid)
{
    for (auto const& record : records) {
        if (record && static_cast<std::uint32_t>(record->mid) == mid)
            return record.get();
    }
    // The null is cast to the record pointer type because both returns must deduce the same type
    // for auto*.
    return static_cast<typename Records::value_type::element_type*>(nullptr);
}

}

void MissionListInfo::UpdateMissionClearedInfo(std::span<std::uint32_t const> missions)
{
    for (auto mid : missions) {
        // The event list is searched only when no normal record has the id.
        if (auto* record = FindMission(normals, mid))
            record->UpdateMissionState(MissionState::Achived);
        else if (auto* event = FindMission(events, mid))
            event->UpdateMissionState(MissionState::Achived);
    }
}

}
