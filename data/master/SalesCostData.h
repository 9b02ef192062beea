#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// One row of "SalesCostMst". The table has an API row but the client never requests it.
class SalesCostData : public DataElementBase {
public:
    std::int32_t sales_cost_id = 0;
    std::string name;
    std::int32_t count = 0;
};
BOOST_DESCRIBE_STRUCT(SalesCostData, (DataElementBase), (sales_cost_id, name, count))

}
