#pragma once

#include "ui/UserRankSource.h"

namespace Brenmar::Data {

// The rank-up dialog's player rank: the profile of DB.User; 0 without a player.
class DBUserRankSource : public Menu::UserRankSource {
public:
    std::int32_t UserRank() const override;
};

}
