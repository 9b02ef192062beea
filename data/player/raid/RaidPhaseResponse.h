#pragma once

#include "data/player/raid/RaidPhaseTypes.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// An answer about the raid event as a whole, which names the event's phase
// first. It is invalid when the phase is not a defined one; an answer with an
// error result code is valid with nothing more read.
class RaidPhaseResponse : public Net::APIResponse {
public:
    std::int32_t phase = 0;

    bool Validation() override;

    RaidPhaseTypes RaidPhaseType() const { return raidPhaseType; }

protected:
    // The answer's own checks, run once its phase is read.
    virtual bool RaidValidation() = 0;

private:
    RaidPhaseTypes raidPhaseType = RaidPhaseTypes::Undefined;
};
BOOST_DESCRIBE_STRUCT(RaidPhaseResponse, (Net::APIResponse), (phase))

}
