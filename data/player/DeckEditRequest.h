#pragma once

#include "data/player/DeckInfo.h"
#include "net/APIPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// Every deck of the player, each with its own five keys.
class DeckEditRequest : public Net::APIPostRequest {
public:
    std::uint32_t id = 0;
    std::vector<std::shared_ptr<DeckInfo>> tdls;

    DeckEditRequest() = default;
    DeckEditRequest(std::uint32_t id_, std::vector<std::shared_ptr<DeckInfo>> tdls_)
        : id(id_)
        , tdls(std::move(tdls_))
    {
    }
};
BOOST_DESCRIBE_STRUCT(DeckEditRequest, (Net::APIPostRequest), (id, tdls))

}
