#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "foundation/DateTime.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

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

    // The parts of a product's panel (or its banner) that the scene assigns.
    struct UIParts {
        platform::engine::Ref<platform::ui::Text> TextProductName;
        platform::engine::Ref<platform::ui::Text> TextStock;
        platform::engine::Ref<platform::ui::Text> TextPrice;
        platform::engine::Ref<platform::ui::Image> ImageProduct;
        platform::engine::Ref<platform::ui::Image> ImageCostItem;
        platform::engine::Ref<platform::engine::SceneObject> GoStock;
    };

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

    // Fills the product's panel: name, picture (the banner's or the icon),
    // the once-only stock and the price in yen.
    void UpdateUIParts(UIParts const& parts, bool isBanner);

private:
    std::shared_ptr<Data::ProductData> m_productData;
};
BOOST_DESCRIBE_STRUCT(ProductInfo, (DataElementBase), (pdid, rt, flg))

}
