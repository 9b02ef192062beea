#pragma once

#include <cstdint>
#include <string>

namespace Brenmar::Server {

struct Account {
    uint32_t userId { 0 };
    uint32_t playerId { 0 };
    std::string nickname; // empty: the fixture profile's nickname
    int32_t age { 0 };
};

}
