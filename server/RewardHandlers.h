#pragma once

#include "server/Answer.h"
#include "server/ApiCall.h"

#include <cstdint>
#include <vector>

namespace Brenmar::Server {

// What hands rewards out: receiving presents, starting a box's unlock,
// opening, deleting and exchanging, ranking a card up with its spare copies
// (the copies past its last rank become recycle points); and the list
// answers that show what they changed. Every change checks first and then applies in full, inside
// one PlayerState::Change, so a refused request changes nothing.
class RewardHandlers {
public:
    static Answer PresentGet(ApiCall const& call);
    // The player's missions as their progress stands (`midls`: only those).
    static Answer MissionList(ApiCall const& call);
    static Answer SetTime(ApiCall const& call);
    static Answer OpenBox(ApiCall const& call);
    static Answer DeleteBox(ApiCall const& call);
    static Answer ShopGet(ApiCall const& call);
    static Answer UnitMix(ApiCall const& call);
    static Answer SkillMix(ApiCall const& call);
    static Answer EquipMix(ApiCall const& call);
    // A list API's fixture, with its rows from the player's section once a
    // request changed them (a section that is an object, such as the hero's,
    // gives its keys instead).
    static Answer PlayerList(ApiCall const& call);

private:
    // PresentGet of mission rewards: every waiting one, or those present ids.
    static Answer MissionGet(ApiCall const& call, std::vector<int64_t> const& presentIds);
};

}
