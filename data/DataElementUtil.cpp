/*
 * Ties the record readers to the current engine's registry: records are added as they are read,
 * linked together in one pass and dropped on release. The registry is looked up on each call, and
 * without an engine the calls have no effect.
 */
#include "data/DataElementUtil.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Data {

DataRegistry* DataElementUtil::Registry()
{
    return platform::engine::GameService<DataRegistry>();
}

void DataElementUtil::Register(std::shared_ptr<DataElementBase> record)
{
    if (auto* registry = Registry())
        registry->Add(std::move(record));
    else
        platform::Log::Warning("DataElementUtil: no engine; the record is not registered for the link pass");
}

void DataElementUtil::OnRegisteredAllDataLayzSetup()
{
    if (auto* registry = Registry())
        registry->RunLazySetup();
}

void DataElementUtil::OnReleaseRegistered()
{
    if (auto* registry = Registry())
        registry->Clear();
}

std::size_t DataElementUtil::RegisteredCount()
{
    auto* registry = Registry();
    return registry ? registry->Size() : 0;
}

}
