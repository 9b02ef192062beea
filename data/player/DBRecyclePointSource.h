#pragma once

#include "ui/RecyclePointSource.h"

namespace Brenmar::Data {

// The recycle-point notice's name and count: the item master and DB.User.
class DBRecyclePointSource : public Menu::RecyclePointSource {
public:
    std::string RecyclePointItemName() const override;
    std::int64_t RecyclePointCount() const override;
};

}
