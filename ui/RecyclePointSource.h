#pragma once

#include <cstdint>
#include <string>

namespace Brenmar::Menu {

// What the recycle-point notice reads from the data layer, which sits
// beside this room: it registers its implementation in the engine's
// services when the data store is set up.
class RecyclePointSource {
public:
    virtual ~RecyclePointSource() = default;
    // The recycle-point item's name (DB.GetRecyclePointItemData).
    virtual std::string RecyclePointItemName() const = 0;
    // The player's recycle points (User.GetReyclePointCount).
    virtual std::int64_t RecyclePointCount() const = 0;
};

}
