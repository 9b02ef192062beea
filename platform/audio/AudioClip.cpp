/*
 * Builds clips through a check that keeps every count above zero, which Length relies on when it
 * divides by the frequency.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"

namespace platform::audio {

// Stores the values unchecked. It is public because make_shared has to reach it; use Create
// instead.
AudioClip::AudioClip(std::string name, std::int32_t samples, std::int32_t frequency, std::int32_t channels)
    : m_name(std::move(name))
    , m_samples(samples)
    , m_frequency(frequency)
    , m_channels(channels)
{
}

std::shared_ptr<AudioClip const> AudioClip::Create(std::string name, std::int32_t samples, std::int32_t frequency, std::int32_t channels)
{
    if (samples <= 0 || frequency <= 0 || channels <= 0) {
        platform::Log::Error("AudioClip: '" + name + "' has no length (samples " + std::to_string(samples) + ", frequency "
            + std::to_string(frequency) + ", channels " + std::to_string(channels) + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip const>(std::move(name), samples, frequency, channels);
}

}
