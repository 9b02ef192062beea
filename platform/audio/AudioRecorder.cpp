/*
 * Keeps a bounded history of what sources were asked to do, and reads what sounds now from the
 * sources themselves. Sources append through Add; Playing asks each one for its voices, and the
 * Describe methods turn the two views into text. DescribeEndedSince compares them: a recorded
 * start with no matching voice has ended.
 */
#include "platform/audio/AudioRecorder.h"

#include "platform/audio/AudioClock.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <algorithm>
#include <charconv>

namespace platform::audio {

namespace {

// Fixed decimals without the C locale's say in the separator.
std::string Fixed(double value, int decimals)
{
    // to_chars writes no terminating zero, so the length comes from result.ptr. The value 2 with
    // three decimals gives "2.000".
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

}

std::string AudioRecorder::Label(AudioSource const& source)
{
    return source.OutputGroup().empty() ? source.Object().Name() : source.OutputGroup();
}

void AudioRecorder::Add(AudioEvent event)
{
    // The oldest call makes room for the newest, so a long run forgets its beginning and WasCalled
    // no longer finds it.
    if (m_events.size() == Capacity)
        m_events.pop_front();
    m_events.push_back(std::move(event));
}

bool AudioRecorder::WasCalled(std::string_view action, std::string_view clip) const
{
    for (auto const& event : m_events) {
        if (event.action == action && event.clip == clip)
            return true;
    }
    return false;
}

std::vector<PlayingSound> AudioRecorder::Playing(engine::Engine const& engine)
{
    std::vector<PlayingSound> playing;
    double now = AudioClock::DspTime(engine);
    for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
        if (!source->IsActiveAndEnabled() || source->IsPaused())
            continue;
        // Voices leaves out voices without a clip, so the name can be read without a check.
        for (auto const& voice : source->Voices())
            playing.push_back({ Label(*source), voice.clip->Name(), voice.start, voice.volume, voice.loop, voice.start > now });
    }
    return playing;
}

std::vector<std::string> AudioRecorder::Describe(engine::Engine const& engine)
{
    std::vector<std::string> lines;
    for (auto const& sound : Playing(engine)) {
        lines.push_back(sound.source + ": " + sound.clip + (sound.scheduled ? " from " : " since ") + Fixed(sound.since, 3) + " at "
            + Fixed(static_cast<double>(sound.volume), 2) + (sound.loop ? " loop" : ""));
    }
    return lines;
}

std::vector<std::string> AudioRecorder::DescribeEndedSince(engine::Engine& engine, double after)
{
    auto const playing = Playing(engine);
    std::vector<std::string> lines;
    for (auto const& event : engine::GameService<AudioRecorder>(engine).Events()) {
        // A call made exactly at `after` counts as already seen, so passing the previous look's
        // time reports nothing twice.
        if (event.time <= after || (event.action != "one-shot" && event.action != "play"))
            continue;
        bool const live = std::any_of(playing.begin(), playing.end(), [&](PlayingSound const& sound) {
            // The start time separates repeated plays of one clip on one source.
            return sound.source == event.source && sound.clip == event.clip && sound.since == event.at;
        });
        if (!live)
            lines.push_back(event.source + ": " + event.clip + " since " + Fixed(event.at, 3) + " at " + Fixed(static_cast<double>(event.volume), 2) + ", ended");
    }
    return lines;
}

}
