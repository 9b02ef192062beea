/*
 * Produces a repeatable number stream from one seed and derives integers, floats and UUIDs from
 * it. Seed fills the four state words, NextU64 advances them, and the other methods draw from
 * NextU64, so the order of calls decides what each one returns.
 */
#include "platform/core/Random.h"

#include <cstdio>

namespace platform {

namespace {
// x advances by reference, so successive calls yield different words.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63; shifting by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}

void Random::Seed(std::uint64_t seed)
{
    for (auto& word : m_state)
        word = SplitMix64(seed);
}

std::uint64_t Random::NextU64()
{
    std::uint64_t const result = Rotl(m_state[1] * 5, 7) * 9;
    std::uint64_t const t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Subtracting in 64 bits avoids overflow: INT32_MIN to INT32_MAX gives 4294967295.
    std::uint64_t const span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the result unbiased for spans that do not divide 2^64.
    std::uint64_t const limit = UINT64_MAX - (UINT64_MAX % span);
    // For span 100 the limit ends in 600, a multiple of 100; the 16 values from there up are
    // redrawn.
    std::uint64_t draw;
    do {
        draw = NextU64();
    } while (draw >= limit);
    return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value()
{
    // 24 random bits give every float step of [0, 1] with 1 included.
    std::uint64_t const bits = NextU64() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // The negated test also catches NaN bounds.
    if (!(maxInclusive > minInclusive))
        return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::string Random::Uuid4()
{
    std::uint64_t high = NextU64();
    std::uint64_t low = NextU64();
    // Bits 12 to 15 become 4, the version digit; the top two bits of low become 10, the variant.
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
        static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xffff),
        static_cast<unsigned>(high & 0xffff), static_cast<unsigned>(low >> 48),
        static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

}
