#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

namespace Brenmar::Data {

// One row of "FavoriteIconMst": a picture the player can choose for the profile.
class FavoriteIconData : public DataElementBase {
public:
    std::int32_t icon_id = 0;
    std::int32_t sort = 0;
    std::string name;
    std::string asset_id;

    std::int32_t IconId() const { return icon_id; }
    std::int32_t Sort() const { return sort; }
    std::string const& Name() const { return name; }
    std::string const& AssetId() const { return asset_id; }
};
BOOST_DESCRIBE_STRUCT(FavoriteIconData, (DataElementBase), (icon_id, sort, name, asset_id))

}
