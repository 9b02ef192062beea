#pragma once

#include <cstdint>

namespace NativeUtil {

// The phone's native services the game calls directly.
class AndroidUtil {
public:
    // Vibrates for the duration (a negative one is refused with a log line).
    static void Vibrate(std::int64_t milliseconds);
    static bool isAndroid() { return true; }
};

}
