#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::anim {

struct SkeletonData;
class TrackEntry;

// The tracks of a skeletal model: at most one entry plays on each. No
// mixing between animations: a new entry replaces the old one at once.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData const> data);

    // Plays the animation on the track from time 0 and returns its entry;
    // the entry it replaces ends first. Null, with a log line, for an
    // animation the skeleton does not have or a negative track.
    std::shared_ptr<TrackEntry> SetAnimation(std::int32_t trackIndex, std::string_view animationName, bool loop);
    // The entry playing on the track, or null.
    std::shared_ptr<TrackEntry> GetCurrent(std::int32_t trackIndex) const;
    // Ends the entry of one track, or of every track (lowest first).
    void ClearTrack(std::int32_t trackIndex);
    void ClearTracks();

    // Advances every track; completions are raised after the track's time
    // moved. A listener that replaces or clears an entry is safe.
    void Update(float deltaSeconds);

    SkeletonData const& Data() const { return *m_data; }

private:
    std::shared_ptr<SkeletonData const> m_data;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
};

}
