#include "net/PLResponse.h"

#include "platform/core/Log.h"

#include <string>

namespace Brenmar::Net::Detail {

namespace {

// A fault text comes from our own reader (key path and kinds) or from a
// record's check; it is cut short so no long value can ride along.
constexpr std::size_t MaxFaultText = 160;

}

void LogUnreadableAnswer(std::int32_t apiNumber, std::string_view what)
{
    std::string fault(what.substr(0, MaxFaultText));
    platform::Log::Warning("PLResponse: API " + std::to_string(apiNumber) + " answer unreadable: " + fault);
}

void LogUnknownResultCode(std::int32_t apiNumber, std::int32_t rawResult)
{
    platform::Log::Warning("PLResponse: API " + std::to_string(apiNumber) + " answered unknown result code " + std::to_string(rawResult));
}

}
