#include "foundation/DataLoadCheck.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <exception>
#include <string>

namespace Brenmar {

namespace {
struct LoadDataErrorFlag {
    bool isLoadDataError = false;
};
}

bool& DataLoadCheck::Flag()
{
    if (auto* engine = platform::engine::Engine::Current())
        return engine->Services().GetOrCreate<LoadDataErrorFlag>().isLoadDataError;
    static bool withoutEngine = false;
    return withoutEngine;
}

void DataLoadCheck::CheckDataLoad(std::function<void()> const& action, std::string_view message)
{
    if (!action)
        return;
    try {
        action();
    } catch (std::exception const& error) {
        SetLoadDataError();
        platform::Log::Error(std::string("DataLoadCheck: ") + std::string(message) + ": " + error.what());
    } catch (...) {
        SetLoadDataError();
        platform::Log::Error(std::string("DataLoadCheck: ") + std::string(message) + ": unknown error");
    }
}

}
