#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

namespace Brenmar::Server {

// The read-only lists: the player ranking (its fixture's rows, ties kept,
// with the player's own profile as it stands) and the picture book's
// kills per enemy kind.
class RankingHandlers {
public:
    static Answer RankingList(ApiCall const& call);
    static Answer EnemySlayCountList(ApiCall const& call);
};

}
