#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>

namespace Brenmar::Data {

// A favourite icon the player owns; the icon edit request names it by `tiid`.
class FavoriteIconInfo : public DataElementBase {
public:
    std::int64_t tiid = 0;
    std::int32_t iid = 0;

    // An icon id that is not in the icon table is a data error.
    void LazySetup() override;

    std::int64_t TransactionId() const { return tiid; }
    std::int32_t IconId() const { return iid; }
    std::shared_ptr<Data::FavoriteIconData> const& FavoriteIconData() const { return m_favoriteIconData; }

private:
    std::shared_ptr<Data::FavoriteIconData> m_favoriteIconData;
};
BOOST_DESCRIBE_STRUCT(FavoriteIconInfo, (DataElementBase), (tiid, iid))

}
