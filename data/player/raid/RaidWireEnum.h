#pragma once

#include <cstdint>
#include <optional>

namespace Brenmar::Data {

// A raid enum read from the wire: one of its defined values other than
// Undefined (0), or none, which makes the record invalid.
template<typename Enum>
std::optional<Enum> DefinedRaidValue(std::int32_t value, Enum last)
{
    if (value <= 0 || value > static_cast<std::int32_t>(last))
        return std::nullopt;
    return static_cast<Enum>(value);
}

}
