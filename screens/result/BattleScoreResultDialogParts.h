#pragma once

#include "platform/engine/Ref.h"
#include "screens/result/BattleScoreResultDialog.h"
#include "screens/result/BattleScoreUIParts.h"

namespace Brenmar::Menu {

// What the score breakdown binds of its template: the close button and its
// five animated parts.
struct BattleScoreResultDialog::Parts {
    platform::engine::Ref<platform::engine::SceneObject> goCloseButton;
    QuestScoreInfoUIParts comboUIParts;
    QuestScoreInfoUIParts criticalUIParts;
    QuestScoreInfoUIParts damageUIParts;
    QuestScoreNumUIParts scoreNumUIParts;
    QuestRankStampUIParts rankStampUIParts;
};

}
