#pragma once

#include "foundation/DateTime.h"

#include <cstdint>

namespace Brenmar::Data {

// What the store reads of the login record: the server clock at login, the
// real time it was set up at, the daily relogin rule and the player id.
class LoginState {
public:
    virtual ~LoginState() = default;
    virtual DateTime LoginDateTime() const = 0;
    // Real seconds since start-up when the login record was set up.
    virtual float StartupTime() const = 0;
    virtual bool IsRequiredReloginDateTime(DateTime serverTime) const = 0;
    // The player id the server gave this login; every player request names it.
    virtual std::uint32_t PlayerId() const = 0;
};

}
