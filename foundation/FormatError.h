#pragma once

#include <stdexcept>

namespace Brenmar {

// A text that should hold a number, a date or a format and does not: raised by
// the text helpers so that a bad master or server text becomes a parse error
// at the caller's guard instead of a silently wrong value.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
