#pragma once

#include "data/DataElementBase.h"
#include "data/player/TransactionId.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

class FavoriteIconData;

// One favourite icon the player owns.
class FavoriteIconInfo : public DataElementBase {
public:
    std::int64_t tiid = 0;
    std::int32_t iid = 0;

    // Links the icon master under the data check: an icon the master data
    // lacks is a data error.
    void LazySetup() override;

    std::int64_t TransactionId() const { return tiid; }
    std::int32_t IconId() const { return iid; }
    std::shared_ptr<Data::FavoriteIconData> const& FavoriteIconData() const { return favoriteIconData; }

private:
    std::shared_ptr<Data::FavoriteIconData> favoriteIconData;
};
BOOST_DESCRIBE_STRUCT(FavoriteIconInfo, (DataElementBase), (tiid, iid))

}
