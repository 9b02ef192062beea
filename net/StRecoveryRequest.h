#pragma once

#include "net/PlayerPostRequest.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Net {

// Stamina recovery: always the three potion ids, with a count of 1 for the
// potion used. Item id 0 (the recovery paid with gems), or any item that is
// no potion, sends three zero counts.
class StRecoveryRequest : public PlayerPostRequest {
public:
    // ItemConstId StaminaPortionS, StaminaPortionM, StaminaPortionL.
    static constexpr std::uint32_t StaminaPortionS = 2;
    static constexpr std::uint32_t StaminaPortionM = 3;
    static constexpr std::uint32_t StaminaPortionL = 4;

    std::uint32_t siid = StaminaPortionS;
    std::uint32_t scnt = 0;
    std::uint32_t miid = StaminaPortionM;
    std::uint32_t mcnt = 0;
    std::uint32_t liid = StaminaPortionL;
    std::uint32_t lcnt = 0;

    StRecoveryRequest() = default;
    StRecoveryRequest(std::uint32_t playerId, std::int32_t itemId);
};
BOOST_DESCRIBE_STRUCT(StRecoveryRequest, (PlayerPostRequest), (siid, scnt, miid, mcnt, liid, lcnt))

}
