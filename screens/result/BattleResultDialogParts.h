#pragma once

#include "platform/engine/Ref.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleResultUIParts.h"

namespace Brenmar::Menu {

// What the result dialog binds of its template: the roots and buttons it
// shows or hides, and its seven animated parts.
struct BattleResultDialog::Parts {
    platform::engine::Ref<platform::engine::SceneObject> goLevelupRoot;
    platform::engine::Ref<platform::engine::SceneObject> goRankupRoot;
    platform::engine::Ref<platform::engine::SceneObject> goButtonRoot;
    platform::engine::Ref<platform::engine::SceneObject> goCloseButton;
    platform::engine::Ref<platform::engine::SceneObject> goScoreButton;
    // Laid out with the stamps; no step touches it.
    platform::engine::Ref<platform::engine::SceneObject> goStateRoot;

    QuestStateUIParts questStateUIParts;
    LevelupUIParts levelupUIParts;
    RankupUIParts rankupUIParts;
    ExpUIParts expUIParts;
    EnhanceMaterialUIParts enhanceMaterialUIParts;
    TotalKillComboUIParts totalKillComboUIParts;
    CriticalUIParts criticalUIParts;

    std::vector<ResultUIParts*> animated;
};

}
