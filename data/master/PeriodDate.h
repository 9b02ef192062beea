#pragma once

#include "foundation/DateTime.h"

#include <optional>
#include <string_view>

namespace Brenmar::Data {

// A period or deadline date of a record: an empty text is no date; a text that
// does not read is a data fault, so it fails the load under the data check
// (logged) and leaves no date instead of stopping the parse.
std::optional<DateTime> ReadPeriodDate(std::string_view text, std::string_view what);

}
