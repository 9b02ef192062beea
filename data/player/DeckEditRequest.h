#pragma once

#include "data/player/DeckInfo.h"
#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// Every deck of the player, each with its own five keys.
class DeckEditRequest : public Net::PlayerPostRequest {
public:
    std::vector<std::shared_ptr<DeckInfo>> tdls;
};
BOOST_DESCRIBE_STRUCT(DeckEditRequest, (Net::PlayerPostRequest), (tdls))

}
