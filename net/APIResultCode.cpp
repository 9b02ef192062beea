/*
 * Maps raw server numbers to result codes through a sorted list that must match the enum's
 * members.
 */
#include "net/APIResultCode.h"

#include <algorithm>
#include <array>

namespace Brenmar::Net {

namespace {

constexpr std::array<std::int32_t, 44> KnownCodes { -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 16, 20, 21, 22, 25, 26, 28, 30,
    40, 41, 42, 43, 44, 47, 48, 49, 53, 54, 57, 59, 65, 67, 68, 70, 71, 79, 80, 82, 83, 85, 98, 99 };

// Binary search needs this order; it also catches a missing entry, which would leave a trailing 0
// after 99.
static_assert(std::is_sorted(KnownCodes.begin(), KnownCodes.end()));

}

bool IsAPIResultCode(std::int32_t raw)
{
    return std::binary_search(KnownCodes.begin(), KnownCodes.end(), raw);
}

APIResultCode ToAPIResultCode(std::int32_t raw)
{
    return IsAPIResultCode(raw) ? static_cast<APIResultCode>(raw) : APIResultCode::Undefined;
}

}
