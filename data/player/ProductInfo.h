#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace Brenmar::Data {

// One store product as offered to the player: which product, whether its sale
// ends and whether it can be bought only once.
class ProductInfo : public DataElementBase {
public:
    static constexpr std::int32_t NoTimeLimit = -1;

    std::int32_t pdid = 0;
    // Minutes left in the sale; -1 for none.
    std::int32_t rt = NoTimeLimit;
    std::int32_t flg = 0;

    // A product master that is missing is a data error.
    void LazySetup() override;

    std::shared_ptr<Data::ProductData> const& ProductData() const { return m_productData; }
    bool HasTimeLimit() const { return rt != NoTimeLimit; }
    bool IsOneTime() const { return flg == 1; }
    // Now plus the minutes left, worked out afresh on every call: it never
    // counts down, so it orders products and is never shown as a countdown.
    std::optional<DateTime> GetRemainTime() const;

private:
    std::shared_ptr<Data::ProductData> m_productData;
};
BOOST_DESCRIBE_STRUCT(ProductInfo, (DataElementBase), (pdid, rt, flg))

}
