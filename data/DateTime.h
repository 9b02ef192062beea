#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Brenmar::Data {

// A date and time in 100-nanosecond ticks, the server's clock as the client sees it.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

namespace DateTimeText {
// "yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss" or with 'T', seconds optional,
// or a date alone; none for anything else or an impossible date.
std::optional<DateTime> Parse(std::string_view text);
// None for an empty text; else the parsed value, or std::invalid_argument.
std::optional<DateTime> ToDateTime(std::string_view text);
}

}
