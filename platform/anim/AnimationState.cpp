/*
 * Keeps one shared entry per track and swaps the slot before it raises the old entry's end, so a
 * listener finds the tracks already in their new state. Tracks are reached by index, not by
 * iterator, because a listener may make the vector grow.
 */
#include "platform/anim/AnimationState.h"

#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Log.h"

#include <string>
#include <utility>

namespace platform::anim {

AnimationState::AnimationState(std::shared_ptr<SkeletonData const> data)
    : m_data(std::move(data))
{
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(std::int32_t trackIndex, std::string_view animationName, bool loop)
{
    auto const* animation = m_data->FindAnimation(animationName);
    if (!animation || trackIndex < 0) {
        platform::Log::Warning("AnimationState: skeleton '" + m_data->name + "' has no animation '" + std::string(animationName)
            + "' to play on track " + std::to_string(trackIndex));
        return nullptr;
    }
    auto const index = static_cast<std::size_t>(trackIndex);
    // Tracks skipped on the way become null slots: track 3 on an empty state gives four slots,
    // with 0 to 2 null.
    if (index >= m_tracks.size())
        m_tracks.resize(index + 1);
    auto entry = std::make_shared<TrackEntry>(trackIndex, animation->name, animation->duration, loop);
    // The new entry is on the track before the old one's end listeners run,
    // so they see it (and may replace it in turn).
    auto previous = std::exchange(m_tracks[index], entry);
    if (previous)
        previous->RaiseEnd();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(std::int32_t trackIndex) const
{
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_tracks.size())
        return nullptr;
    return m_tracks[static_cast<std::size_t>(trackIndex)];
}

void AnimationState::ClearTrack(std::int32_t trackIndex)
{
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= m_tracks.size())
        return;
    if (auto previous = std::exchange(m_tracks[static_cast<std::size_t>(trackIndex)], nullptr))
        previous->RaiseEnd();
}

void AnimationState::ClearTracks()
{
    // The size is read at each step, so a track that an end listener adds at the back is cleared
    // too.
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        ClearTrack(static_cast<std::int32_t>(i));
}

void AnimationState::Update(float deltaSeconds)
{
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        // This copy keeps the entry alive while its completion listeners run, even when one of
        // them replaces it.
        std::shared_ptr<TrackEntry> const entry = m_tracks[i];
        if (entry && entry->Advance(deltaSeconds) && m_tracks[i] == entry)
            entry->RaiseComplete();
    }
}

}
