#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

namespace Brenmar::Server {

// Stamina bought back with a potion or with gems: one potion of one kind, or
// the gems' full refill, on the profile's stamina clock (section "user") and
// the player's items.
class StaminaHandlers {
public:
    static constexpr int64_t StaminaRecoveryGemCount = 10;

    static Answer StRecovery(ApiCall const& call);
};

}
