#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

namespace Brenmar::Server {

// Moving an account to another device: the logged-in player issues a
// transfer id for a password of its own; a device that sends both before
// the id's limit gets that account's user id. Each account holds one pair
// (a new issue replaces it), kept with the player's state; the seed player
// starts with the pair of its fixture. The password is kept only as a salted
// digest, and neither it nor the transfer id is ever logged.
class TransferHandlers {
public:
    static Answer TransferPassword(ApiCall const& call);
    static Answer Transfer(ApiCall const& call);
};

}
