#pragma once

#include "net/QuestEndType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brenmar::Menu {
class BattleResultDialogData;
class BattleScoreResultDialogData;
}

namespace Brenmar::Battle {

// The dialogs the battle opens at its pause and its end: the pause dialog,
// the result, the score breakdown and the raid result, as the battle's
// scene installs them in the engine's services (BattleMenuDialogs). This
// plain form (nothing installed) shows nothing: it says so in the log and
// closes each dialog at once, the pause as cancelled and the result without
// the score breakdown. The raid result dialog is not in this build: the
// installed dialogs leave it to this plain form.
class BattleResultDialogs {
public:
    struct Raid {
        Net::QuestEndType QuestEndType { Net::QuestEndType::Retire };
        std::int32_t Damage { 0 };
        std::int32_t DamageScore { 0 };
        std::int32_t Bonus { 0 };
        std::int32_t BonusScore { 0 };
        std::int32_t EarnScore { 0 };
        std::int32_t EarnPoint { 0 };
        float HpGaugeValue { 0.0f };
        bool IsEnableBattle { false };
    };

    virtual ~BattleResultDialogs() = default;
    // `onOpened` once it is shown; `onClosed` with whether it was cancelled
    // (false: the player confirmed the retire).
    virtual void OpenPause(std::function<void()> onOpened, std::function<void(bool isCanceled)> onClosed);
    // `onClosed` with whether the score breakdown should follow.
    virtual void OpenResult(std::shared_ptr<Menu::BattleResultDialogData> data, std::function<void(bool isShowScoreDialog)> onClosed);
    virtual void OpenScore(std::shared_ptr<Menu::BattleScoreResultDialogData> data, std::function<void()> onClosed);
    virtual void OpenRaidResult(Raid const& data, std::function<void()> onClosed);

    // The installed dialogs, or this plain form.
    static BattleResultDialogs& Current();
};

}
