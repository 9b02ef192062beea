#pragma once

#include <cstdint>
#include <string>

namespace Brenmar {

class IntegerExtensions {
public:
    // "{0:#,0}": thousands separated by ',' whatever the locale (1234567 gives "1,234,567").
    static std::string ToNumString(std::int32_t self);
    static std::string ToNumString(std::int64_t self);
};

}
