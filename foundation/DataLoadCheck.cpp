/*
 * Runs checks and records a failure in a flag kept as a service of the running engine. Reading and
 * clearing only look the flag up, while setting it also creates it on first use.
 */
#include "foundation/DataLoadCheck.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

#include <exception>
#include <string>

namespace Brenmar {

namespace {
struct LoadDataErrorFlag {
    bool isLoadDataError = false;
};
}

bool DataLoadCheck::IsLoadDataError()
{
    auto const* flag = platform::engine::InstalledService<LoadDataErrorFlag>();
    return flag && flag->isLoadDataError;
}

void DataLoadCheck::SetLoadDataError()
{
    // Without a running game there is no load to fail; the check's log line stays.
    if (auto* flag = platform::engine::GameService<LoadDataErrorFlag>())
        flag->isLoadDataError = true;
}

void DataLoadCheck::ClearLoadDataError()
{
    if (auto* flag = platform::engine::InstalledService<LoadDataErrorFlag>())
        flag->isLoadDataError = false;
}

void DataLoadCheck::CheckDataLoad(std::function<void()> const& action, std::string_view message)
{
    if (!action)
        return;
    try {
        action();
    } catch (std::exception const& error) {
        // The flag is set before the message is built, so the failure counts even if building or
        // logging it throws.
        SetLoadDataError();
        platform::Log::Error(std::string("DataLoadCheck: ") + std::string(message) + ": " + error.what());
    } catch (...) {
        SetLoadDataError();
        platform::Log::Error(std::string("DataLoadCheck: ") + std::string(message) + ": unknown error");
    }
}

}
