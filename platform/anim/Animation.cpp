/*
 * Plays one clip at a time: Play finds the clip by name, starts the clock and sets the playing
 * flag, and each frame OnFrame advances the clock, gathers the events it passed and hands them to
 * the dispatch.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationEventDispatch.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace platform::anim {

AnimationClip const* Animation::FindClip(std::string_view clipName) const
{
    for (auto const& candidate : clips) {
        if (candidate.name == clipName)
            return &candidate;
    }
    return nullptr;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view clipName)
{
    auto const* found = FindClip(clipName);
    if (!found) {
        platform::Log::Warning("Animation: '" + Object().Path() + "' has no clip '" + std::string(clipName) + "'");
        return false;
    }
    m_clock.Start(found);
    m_playingName = found->name;
    m_playing = true;
    return true;
}

bool Animation::IsPlaying(std::string_view clipName) const { return m_playing && m_playingName == clipName; }

void Animation::OnEnable()
{
    if (playAutomatically && !clip.empty())
        Play();
}

void Animation::OnFrame()
{
    if (!m_playing)
        return;
    std::vector<AnimationEvent const*> passed;
    m_clock.Advance(GetEngine().GetTime().DeltaTime(), passed);
    AnimationClip const* playing = m_clock.Clip();
    // The flag drops before the events go out, so a handler that calls Play from the clip's last
    // event starts a clip that stays playing.
    if (playing && !playing->loop && m_clock.Time() >= playing->length)
        m_playing = false;
    AnimationEventDispatch::Send(*this, passed);
}

}
