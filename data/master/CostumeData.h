/*
 * Holds one costume row and asks the asset loader for its icon, portrait and rigform. The row
 * stores only asset ids; the loaded assets go to the caller and are not kept here.
 */
#pragma once

#include "data/DataElementBase.h"
#include "data/MasterSprites.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace Brenmar::Data {

// One row of "CostumeMst": a costume of the home screen's receptionist.
class CostumeData : public DataElementBase {
public:
    std::int32_t cosid = 0;
    std::int32_t sort = 0;
    std::string icon;
    std::string pt_icon;
    std::string sp_asset;

    std::int32_t CostumeId() const { return cosid; }
    std::int32_t SortNo() const { return sort; }
    std::string const& IconAssetId() const { return icon; }
    std::string const& PortraitIconAssetId() const { return pt_icon; }
    std::string const& RigformAssetId() const { return sp_asset; }

    SpriteRef GetIcon(SpriteRef defaultSprite, bool autoDefault) const;
    void GetPortraitIconAsync(platform::engine::Component* owner, std::function<void(SpriteRef)> done, SpriteRef defaultSprite, bool autoDefault) const;
    void GetRigformAsync(platform::engine::Component* owner, std::function<void(ModelRef)> done, ModelRef defaultObject) const;
};
// Boost.Describe sees only the members listed here, under their own names: a new field must be
// added to the list, and renaming one changes the name that code walking the description finds.
BOOST_DESCRIBE_STRUCT(CostumeData, (DataElementBase), (cosid, sort, icon, pt_icon, sp_asset))

}
