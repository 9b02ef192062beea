/*
 * Tracks voices as start times on the audio clock, without any per-frame update: whether one still
 * sounds is worked out from the clock whenever somebody asks. Play and PlayScheduled replace the
 * single main voice, PlayOneShot adds to a list, and both write to the recorder.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <algorithm>

namespace platform::audio {

double AudioSource::Now() const
{
    double now = AudioClock::DspTime(GetEngine());
    // While paused, the voices stand still at the moment of the pause.
    return m_pausedAt ? *m_pausedAt : now;
}

bool AudioSource::IsLive(Voice const& voice, double now) const
{
    if (!voice.clip)
        return false;
    if (voice.start > now)
        return true; // scheduled
    // Only the main voice follows the loop flag, and it is read now, so changing it affects a
    // voice already playing.
    if (!voice.oneShot && m_loop)
        return true;
    // A clip of 1.5 seconds started at 2.0 is live up to, but not at, 3.5.
    return now < voice.start + static_cast<double>(voice.clip->Length());
}

void AudioSource::SetClip(ClipPtr clip)
{
    // Setting the same clip again must not cut off the voice that plays it.
    if (clip == m_clip)
        return;
    m_clip = std::move(clip);
    m_main.reset();
}

void AudioSource::SetVolume(float volume)
{
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play()
{
    PlayScheduled(AudioClock::DspTime(GetEngine()));
}

void AudioSource::PlayScheduled(double dspTime)
{
    m_pausedAt.reset();
    if (!m_clip) {
        m_main.reset();
        return;
    }
    // The source's volume is not stored in the voice, so a later SetVolume is heard at once.
    m_main = Voice { m_clip, dspTime, 1.0f, false };
    Record(dspTime > AudioClock::DspTime(GetEngine()) ? "schedule" : "play", m_clip, dspTime, m_volume);
}

void AudioSource::PlayOneShot(ClipPtr clip, float volumeScale)
{
    if (!clip)
        return;
    double now = Now();
    // Finished one-shots are dropped here, which keeps the list from growing with every effect.
    std::erase_if(m_oneShots, [&](Voice const& voice) { return !IsLive(voice, now); });
    m_oneShots.push_back(Voice { clip, now, volumeScale, true });
    Record("one-shot", clip, now, m_volume * volumeScale);
}

void AudioSource::Stop()
{
    if (!m_main && m_oneShots.empty())
        return;
    m_main.reset();
    m_oneShots.clear();
    m_pausedAt.reset();
    Record("stop", m_clip, AudioClock::DspTime(GetEngine()), m_volume);
}

void AudioSource::Pause()
{
    // A second Pause keeps the first moment; moving it would skip part of the sound.
    if (!m_pausedAt)
        m_pausedAt = AudioClock::DspTime(GetEngine());
}

void AudioSource::UnPause()
{
    if (!m_pausedAt)
        return;
    // Paused at 5 and resumed at 8, a voice begun at 4 moves to 7: one second played, as before
    // the pause.
    double shift = AudioClock::DspTime(GetEngine()) - *m_pausedAt;
    m_pausedAt.reset();
    if (m_main)
        m_main->start += shift;
    for (auto& voice : m_oneShots)
        voice.start += shift;
}

bool AudioSource::IsPlaying() const
{
    if (m_pausedAt)
        return false;
    double now = Now();
    if (m_main && IsLive(*m_main, now))
        return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [&](Voice const& voice) { return IsLive(voice, now); });
}

std::optional<double> AudioSource::ScheduledStart() const
{
    if (m_main && m_main->start > Now())
        return m_main->start;
    return std::nullopt;
}

std::vector<SourceVoice> AudioSource::Voices() const
{
    std::vector<SourceVoice> voices;
    double now = Now();
    if (m_main && IsLive(*m_main, now))
        voices.push_back({ m_main->clip, m_main->start, m_volume, m_loop, false });
    for (auto const& voice : m_oneShots) {
        if (IsLive(voice, now))
            voices.push_back({ voice.clip, voice.start, m_volume * voice.volumeScale, false, true });
    }
    return voices;
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Record(char const* action, ClipPtr const& clip, double at, float volume) const
{
    // The first time is that of the call, `at` that of the sound; they differ for a scheduled
    // start.
    platform::engine::GameService<AudioRecorder>(GetEngine()).Add(AudioEvent {
        AudioClock::DspTime(GetEngine()),
        action,
        AudioRecorder::Label(*this),
        clip ? clip->Name() : std::string(),
        at,
        volume,
    });
}

}
