#pragma once

#include "data/player/MissionState.h"

namespace Brenmar::Data {

// The state every player mission record offers, read from its `flg`, and
// the merge of a fresh copy of the same mission.
template<typename Record>
class MissionRecordState {
public:
    MissionState State() const { return static_cast<MissionState>(Flag()); }
    bool IsAchived() const { return Flag() == static_cast<int>(MissionState::Achived); }
    bool IsUnachived() const { return Flag() == static_cast<int>(MissionState::Unachived); }
    bool IsReceived() const { return Flag() == static_cast<int>(MissionState::Received); }
    bool CanReceive() const { return IsAchived(); }
    bool IsCompleted() const { return IsAchived() || IsReceived(); }
    // The mission screen marks a mission received after its reward came.
    void UpdateMissionState(MissionState state) { static_cast<Record&>(*this).flg = static_cast<int>(state); }

protected:
    // The merge of a fresh record: the same mission takes its progress, state
    // and present id; another mission changes nothing. True when it merged.
    bool CopyProgress(Record const& info)
    {
        auto& self = static_cast<Record&>(*this);
        if (info.mid != self.mid)
            return false;
        self.prg = info.prg;
        self.flg = info.flg;
        self.prid = info.prid;
        return true;
    }

private:
    int Flag() const { return static_cast<Record const&>(*this).flg; }
};

}
