#pragma once

#include "data/DataElementBase.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// The records whose LazySetup runs in the login's link pass, in registration
// order (never sorted or de-duplicated). It holds shared ownership, so a table
// replaced by a later fetch cannot free a record the pass will still touch.
// One per engine (its services own it), so a fresh engine starts with none.
class DataRegistry {
public:
    void Add(std::shared_ptr<DataElementBase> record);
    // Runs LazySetup on every record in order, each under the data check: a
    // throwing step marks the load failed and the pass goes on with the next.
    // Records appended during the walk are not visited by this pass.
    void RunLazySetup();
    void Clear() { m_records.clear(); }
    std::size_t Size() const { return m_records.size(); }

private:
    std::vector<std::shared_ptr<DataElementBase>> m_records;
};

}
