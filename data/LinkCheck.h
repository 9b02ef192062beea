#pragma once

#include "foundation/DataLoadCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Data::LinkCheck {

// Runs one link step of a master record under the data check: any error in it
// (an id that is not a number, a row that is missing) records a load error and
// the caller's link stays as it was.
template<typename Step>
void Run(std::string_view what, Step&& step)
{
    DataLoadCheck::CheckDataLoad(std::forward<Step>(step), what);
}

// Throws the error that the data check records for a missing row.
[[noreturn]] void Missing(std::string_view table, std::string_view key, std::int64_t id, std::string_view owner);

// The row, or the missing-row error.
template<typename Row>
Row Require(Row row, std::string_view table, std::string_view key, std::int64_t id, std::string_view owner)
{
    if (!row)
        Missing(table, key, id, owner);
    return row;
}

}
