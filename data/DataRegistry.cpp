#include "data/DataRegistry.h"

#include "foundation/DataLoadCheck.h"

namespace Brenmar::Data {

void DataRegistry::Add(std::shared_ptr<DataElementBase> record)
{
    if (record)
        m_records.push_back(std::move(record));
}

void DataRegistry::RunLazySetup()
{
    // A snapshot: a LazySetup that registers or releases records must not
    // invalidate the walk.
    auto const snapshot = m_records;
    for (auto const& record : snapshot)
        DataLoadCheck::CheckDataLoad([&] { record->LazySetup(); }, "DataElementUtil: link pass");
}

}
