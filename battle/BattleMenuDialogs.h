#pragma once

#include "battle/BattleResultDialogs.h"

namespace Brenmar::Battle {

// The battle's dialogs as the screens build them: the pause dialog, the
// result, the score breakdown and the raid result.
class BattleMenuDialogs : public BattleResultDialogs {
public:
    void OpenPause(std::function<void()> onOpened, std::function<void(bool isCanceled)> onClosed) override;
    void OpenResult(std::shared_ptr<Menu::BattleResultDialogData> data, std::function<void(bool isShowScoreDialog)> onClosed) override;
    void OpenScore(std::shared_ptr<Menu::BattleScoreResultDialogData> data, std::function<void()> onClosed) override;
    void OpenRaidResult(std::shared_ptr<Menu::BattleRaidResultDialogData> data, std::function<void()> onClosed) override;
};

}
