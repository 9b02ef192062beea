#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::audio {

// One sound as it plays on a source, for inspection.
struct SourceVoice {
    ClipPtr clip;
    // Audio-clock time at which it starts (later than now while scheduled).
    double start { 0.0 };
    // The voice's volume now: the source's volume, times the scale of a one-shot.
    float volume { 1.0f };
    bool loop { false };
    bool oneShot { false };
};

// A sound source on a scene object. Nothing is heard: the source keeps what
// it plays, from when and how loud, on the audio clock (AudioClock).
//
// - The main voice plays `Clip`: Play starts it now from its beginning,
//   PlayScheduled at a time of the audio clock; a looping voice never ends,
//   another ends after the clip's length.
// - PlayOneShot adds a voice of its own: one-shots overlap each other and
//   the main voice.
// - Stop ends the main voice (a scheduled start included) and every
//   one-shot. Pause freezes them all, UnPause resumes them where they were.
// - Disabling the source or its object stops it, as a device would.
// Each of these is written to the engine's AudioRecorder.
class AudioSource : public engine::Component {
public:
    ClipPtr const& Clip() const { return m_clip; }
    // A new clip ends the main voice that played the old one.
    void SetClip(ClipPtr clip);

    float Volume() const { return m_volume; }
    // Kept within 0..1.
    void SetVolume(float volume);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float MinDistance() const { return m_minDistance; }
    void SetMinDistance(float distance) { m_minDistance = distance; }
    float MaxDistance() const { return m_maxDistance; }
    void SetMaxDistance(float distance) { m_maxDistance = distance; }
    // The mixer group the source plays into ("BGM", "SE", "Voice"); the
    // recorder shows it. Empty: the source's object name is shown.
    std::string const& OutputGroup() const { return m_outputGroup; }
    void SetOutputGroup(std::string group) { m_outputGroup = std::move(group); }

    void Play();
    void PlayScheduled(double dspTime);
    void PlayOneShot(ClipPtr clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // Some voice sounds now or is scheduled, and the source is not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_pausedAt.has_value(); }
    // The main voice's scheduled start while it lies in the future.
    std::optional<double> ScheduledStart() const;
    // The voices that sound now or are scheduled, main voice first.
    std::vector<SourceVoice> Voices() const;

protected:
    void OnDisable() override;

private:
    struct Voice {
        ClipPtr clip;
        double start { 0.0 };
        float volumeScale { 1.0f };
        bool oneShot { false };
    };

    double Now() const;
    bool IsLive(Voice const& voice, double now) const;
    void Record(char const* action, ClipPtr const& clip, double at, float volume) const;

    ClipPtr m_clip;
    float m_volume { 1.0f };
    bool m_loop { false };
    float m_minDistance { 1.0f };
    float m_maxDistance { 500.0f };
    std::string m_outputGroup;
    std::optional<Voice> m_main;
    std::vector<Voice> m_oneShots;
    std::optional<double> m_pausedAt;
};

}
