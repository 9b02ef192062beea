#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// A row of SectionBonusMst. The table is in the API list but never downloaded.
class SectionBonusData : public DataElementBase {
public:
    std::int32_t id = 0;
    std::int32_t name = 0;
    std::int32_t detail = 0;
};
BOOST_DESCRIBE_STRUCT(SectionBonusData, (DataElementBase), (id, name, detail))

}
