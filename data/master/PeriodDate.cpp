/*
 * Converts date text inside the data check; a throwing conversion never reaches the assignment, so
 * `value` stays empty.
 */
#include "data/master/PeriodDate.h"
#include "foundation/StringExtensions.h"

#include "foundation/DataLoadCheck.h"

namespace Brenmar::Data {

std::optional<DateTime> ReadPeriodDate(std::string_view text, std::string_view what)
{
    std::optional<DateTime> value;
    DataLoadCheck::CheckDataLoad([&] { value = StringExtensions::ToDateTime(text); }, what);
    return value;
}

}
