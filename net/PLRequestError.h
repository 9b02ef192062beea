#pragma once

#include <cstdint>

namespace Brenmar::Net {

// The client-side failure kind of one server call. The numbers are shown
// nowhere but stay fixed: callers compare and log them.
enum class PLRequestError : std::int32_t {
    None = 0,
    URL = 1,
    Request = 2,
    Timeout = 3,
    NullResponse = 4,
    DataParseError = 5,
    ValidationError = 6,
    ResultError = 9,
};

}
