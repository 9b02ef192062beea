#include "foundation/DataLoadCheck.h"

#include "platform/core/Log.h"

#include <exception>
#include <string>

namespace Brenmar {

void DataLoadCheck::CheckDataLoad(std::function<void()> const& action, std::string_view message)
{
    if (!action)
        return;
    try {
        action();
    } catch (std::exception const& error) {
        s_isLoadDataError = true;
        platform::Log::Error(std::string("DataLoadCheck: ") + std::string(message) + ": " + error.what());
    } catch (...) {
        s_isLoadDataError = true;
        platform::Log::Error(std::string("DataLoadCheck: ") + std::string(message) + ": unknown error");
    }
}

}
