#pragma once

#include "net/QuestEndType.h"

namespace Brenmar::Menu {

// What the battle hands back when it ends: how the quest ended, and whether
// the player must go home even from the raid boss screen (the raid's period
// was over at the quest end).
struct UnloadBattleParam {
    UnloadBattleParam(Net::QuestEndType questEndType, bool forceHomeMenu = false)
        : LastQuestEndType(questEndType)
        , ForceHomeMenu(forceHomeMenu)
    {
    }

    Net::QuestEndType LastQuestEndType;
    bool ForceHomeMenu;
};

}
