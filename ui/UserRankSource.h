#pragma once

#include <cstdint>
#include <string>

namespace Brenmar::Menu {

// The player's rank, from the profile of the data layer (which sits beside
// this room and registers it in the engine's services).
class UserRankSource {
public:
    virtual ~UserRankSource() = default;
    virtual std::int32_t UserRank() const = 0;
};

}
