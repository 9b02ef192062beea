#pragma once

#include "data/player/TreasureBoxInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace Brenmar::Data {

// The box whose unlock was started, with the time it completes.
class SetTimeResponse : public Net::APIResponse {
public:
    std::shared_ptr<Data::TreasureBoxInfo> bx;

    // A success must carry the box with an open time that reads as a date.
    bool Validation() override;

    std::shared_ptr<Data::TreasureBoxInfo> const& TreasureBoxInfo() const { return bx; }
};
BOOST_DESCRIBE_STRUCT(SetTimeResponse, (Net::APIResponse), (bx))

}
