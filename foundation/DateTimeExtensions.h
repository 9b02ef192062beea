#pragma once

#include "foundation/DateTime.h"

#include <string>

namespace Brenmar {

class DateTimeExtensions {
public:
    // "yyyy/MM/dd HH:mm:ss", 24-hour clock.
    static std::string ToStringYYMMDDhhmmss(DateTime self) { return self.ToString(); }
    // startTime <= self <= endTime, both ends included.
    static bool Between(DateTime self, DateTime startTime, DateTime endTime) { return startTime <= self && self <= endTime; }
    static bool IsAprilFool(DateTime self) { return self.Month() == 4 && self.Day() == 1; }
};

}
