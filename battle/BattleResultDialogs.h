#pragma once

#include "net/QuestEndType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brenmar::Menu {
class BattleResultDialogData;
class BattleScoreResultDialogData;
class BattleRaidResultDialogData;
}

namespace Brenmar::Battle {

// The dialogs the battle opens at its pause and its end: the pause dialog,
// the result, the score breakdown and the raid result, as the battle's
// scene installs them in the engine's services (BattleMenuDialogs). This
// plain form (nothing installed) shows nothing: it says so in the log and
// closes each dialog at once, the pause as cancelled and the result without
// the score breakdown.
class BattleResultDialogs {
public:
    virtual ~BattleResultDialogs() = default;
    // `onOpened` once it is shown; `onClosed` with whether it was cancelled
    // (false: the player confirmed the retire).
    virtual void OpenPause(std::function<void()> onOpened, std::function<void(bool isCanceled)> onClosed);
    // `onClosed` with whether the score breakdown should follow.
    virtual void OpenResult(std::shared_ptr<Menu::BattleResultDialogData> data, std::function<void(bool isShowScoreDialog)> onClosed);
    virtual void OpenScore(std::shared_ptr<Menu::BattleScoreResultDialogData> data, std::function<void()> onClosed);
    virtual void OpenRaidResult(std::shared_ptr<Menu::BattleRaidResultDialogData> data, std::function<void()> onClosed);

    // The installed dialogs, or this plain form.
    static BattleResultDialogs& Current();
};

}
