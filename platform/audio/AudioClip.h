#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

// A sound as data: nothing is heard, but its name, sample count and sample
// rate are real, so lengths and sample-exact scheduling come out as on a
// device. Clips are shared, immutable assets.
class AudioClip {
public:
    // Null (with a log line) for a clip that could not be played: a sample
    // count or sample rate of 0 or less, or no channel.
    static std::shared_ptr<AudioClip const> Create(std::string name, std::int32_t samples, std::int32_t frequency, std::int32_t channels = 2);

    std::string const& Name() const { return m_name; }
    std::int32_t Samples() const { return m_samples; }
    std::int32_t Frequency() const { return m_frequency; }
    std::int32_t Channels() const { return m_channels; }
    // Seconds, in single precision: samples / frequency.
    float Length() const { return static_cast<float>(m_samples) / static_cast<float>(m_frequency); }

    AudioClip(std::string name, std::int32_t samples, std::int32_t frequency, std::int32_t channels);

private:
    std::string m_name;
    std::int32_t m_samples;
    std::int32_t m_frequency;
    std::int32_t m_channels;
};

using ClipPtr = std::shared_ptr<AudioClip const>;

}
