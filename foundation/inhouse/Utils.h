#pragma once

#include "foundation/TimeSpan.h"
#include "platform/engine/GameService.h"

#include <cstdint>
#include <span>
#include <string>

namespace Pellorin {

// Time and size texts of the in-house library.
class Utils {
public:
    // Under a day: "mm:ss" when the hours are 0, else "hh:mm:ss" (two digits
    // each, no sign for a negative span); a day or more: "{0}d {1}:{2}:{3}"
    // unpadded (90061 s gives "1d 1:1:1").
    static std::string GetSecondText(Brenmar::TimeSpan timeSpan);
    static std::string GetSecondText(std::int32_t seconds);
    // The largest non-zero unit: "{0}日", "{0}時間", "{0}分", else "{0}秒".
    static std::string GetRemainTimeText(Brenmar::TimeSpan ts);
    static std::string GetRemainTimeText(std::int32_t seconds);
    // "{0}MB" above 1,048,576 (float arithmetic), "{0}KB" from 1,025, else
    // "{0}B"; two decimals at most, halves away from zero, no trailing zeros.
    static std::string GetByteString(std::uint64_t size);

    // One element with equal chance (each gets a fresh random UUID key, the
    // smallest wins); a default-constructed value for an empty array.
    template<typename T>
    static T GetRandomChoice(std::span<T const> targets)
    {
        if (targets.empty())
            return T {};
        platform::Random standIn;
        auto& random = platform::engine::GameRandom(standIn);
        std::size_t best = 0;
        std::string bestKey = random.Uuid4();
        for (std::size_t i = 1; i < targets.size(); ++i) {
            auto key = random.Uuid4();
            if (key < bestKey) {
                bestKey = std::move(key);
                best = i;
            }
        }
        return targets[best];
    }
};

}
