#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The one seedable random source of the client (xoshiro256**). No std::
// distributions: their results differ between library versions, and tests fix
// the seed to pin exact picks. The game's source is the engine's
// (Engine::GetRandom), so a fresh engine starts from a known seed.
class Random {
public:
    static constexpr std::uint64_t DefaultSeed = 0x5eed'0000'0001ULL;

    explicit Random(std::uint64_t seed = DefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t NextU64();
    // Uniform in [minInclusive, maxExclusive); gives minInclusive when the range is empty.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; gives minInclusive when max < min.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float Value();
    // A random (version 4) UUID in lower-case 8-4-4-4-12 hex form.
    std::string Uuid4();

private:
    std::uint64_t m_state[4] {};
};

}
