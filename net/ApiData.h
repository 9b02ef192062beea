#pragma once

#include "net/APIDataBase.h"
#include "net/APIType.h"

#include <span>

namespace Brenmar::Net {

// The fixed API table, 84 rows in the server's order.
class ApiData {
public:
    static std::span<APIDataBase const> MasterDataBases();

    // The first row for the type; null (with an error line in the log) for a
    // type without a row, which only None is. Callers must not send then.
    static APIDataBase const* GetAPIData(APIType apiMasterType);
};

}
