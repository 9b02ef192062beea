#pragma once

#include "data/MissionState.h"

namespace Brenmar::Data {

// The state tests every player mission record offers, read from its `flg`.
template<typename Record>
class MissionStateTests {
public:
    MissionState State() const { return static_cast<MissionState>(Flag()); }
    bool IsAchived() const { return Flag() == static_cast<int>(MissionState::Achived); }
    bool IsUnachived() const { return Flag() == static_cast<int>(MissionState::Unachived); }
    bool IsReceived() const { return Flag() == static_cast<int>(MissionState::Received); }
    bool CanReceive() const { return IsAchived(); }
    bool IsCompleted() const { return IsAchived() || IsReceived(); }
    // The mission screen marks a mission received after its reward came.
    void UpdateMissionState(MissionState state) { static_cast<Record&>(*this).flg = static_cast<int>(state); }

private:
    int Flag() const { return static_cast<Record const&>(*this).flg; }
};

}
