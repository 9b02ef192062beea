#pragma once

#include "platform/engine/Forward.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform::audio {

class AudioSource;

// One thing a source was asked to do.
struct AudioEvent {
    // Audio-clock time of the call.
    double time { 0.0 };
    // "play", "schedule", "one-shot" or "stop".
    std::string action;
    // The source's output group, or its object's name.
    std::string source;
    std::string clip;
    // When the sound starts (later than `time` for a scheduled start).
    double at { 0.0 };
    float volume { 0.0f };
};

// A sound that plays (or waits for its scheduled start) now.
struct PlayingSound {
    std::string source;
    std::string clip;
    double since { 0.0 };
    float volume { 0.0f };
    bool loop { false };
    bool scheduled { false };
};

// What the game played, for tests and the terminal driver: a history of the
// sources' calls, and the sounds that play now across the loaded scenes.
// One per engine (an engine service), so a fresh engine starts silent.
class AudioRecorder {
public:
    // How a source is shown: its output group, else its object's name.
    static std::string Label(AudioSource const& source);

    // The history keeps the latest calls only, as the log does.
    static constexpr std::size_t Capacity = 2000;

    void Add(AudioEvent event);
    std::deque<AudioEvent> const& Events() const { return m_events; }
    void Clear() { m_events.clear(); }
    // Whether a call of `action` on `clip` was recorded.
    bool WasCalled(std::string_view action, std::string_view clip) const;

    // Every voice of every active source, in the order the sources are found.
    static std::vector<PlayingSound> Playing(engine::Engine const& engine);
    // One line per voice: "BGM: Bgm_Home_Loop since 2.000 at 0.80 loop".
    static std::vector<std::string> Describe(engine::Engine const& engine);
    // The sounds started after audio-clock time `after` that no longer play
    // (a short effect over before anyone looked), one line each in the same
    // form with ", ended": "SE: Se_Tap since 2.000 at 1.00, ended".
    static std::vector<std::string> DescribeEndedSince(engine::Engine& engine, double after);

private:
    std::deque<AudioEvent> m_events;
};

}
