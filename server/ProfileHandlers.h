#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

namespace Brenmar::Server {

// The profile settings a player changes from the home screen: the
// receptionist's costume and the tutorial progress, kept in the player's
// "user" section so the next profile answer shows them.
class ProfileHandlers {
public:
    static Answer CostumeEdit(ApiCall const& call);
    static Answer TutorialUpdate(ApiCall const& call);
};

}
