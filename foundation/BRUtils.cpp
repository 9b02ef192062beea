/*
 * Converts percentages and rolls chances; a zero chance returns before drawing, leaving the random
 * sequence untouched.
 */
#include "foundation/BRUtils.h"

#include "platform/engine/GameService.h"

namespace Brenmar {

float BRUtils::ConvertIntToPercentageValue(std::int32_t value) { return static_cast<float>(value * 0.01); }

bool BRUtils::isGetProbability(std::int32_t value)
{
    if (value == 0)
        return false;
    platform::Random standIn;
    // With 25, the rolls 0 to 24 succeed.
    return platform::engine::GameRandom(standIn).Range(0, 100) < value;
}

bool BRUtils::isGetProbability(float value)
{
    if (value == 0)
        return false;
    platform::Random standIn;
    // With 0.01, the threshold is about 1, so only a roll of 0 succeeds.
    return value * 100.0f > static_cast<float>(platform::engine::GameRandom(standIn).Range(0, 10000));
}

}
