#pragma once

#include "data/Forward.h"
#include "net/QuestEndType.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brenmar::Data {
class TreasureBoxInfo;
}

namespace Brenmar::Battle {

// The dialogs the battle opens at its pause and its end: the pause dialog,
// the result, the score breakdown and the raid result. The battle fills
// their values; the dialogs live in the screens and the raid rooms and are
// installed in the engine's services. This plain form (nothing installed)
// shows nothing: it says so in the log and closes each dialog at once, the
// pause as cancelled and the result without the score breakdown.
class BattleResultDialogs {
public:
    struct Result {
        Net::QuestEndType QuestEndType { Net::QuestEndType::Retire };
        std::int32_t BeforeLevel { 0 };
        std::int32_t AfterLevel { 0 };
        std::int32_t BeforeRank { 0 };
        std::int32_t AfterRank { 0 };
        std::int32_t BeforeTotalExp { 0 };
        std::int32_t EarnExp { 0 };
        std::int32_t EnhanceMaterial { 0 };
        std::int32_t ComboCount { 0 };
        std::int32_t KillCount { 0 };
        std::int32_t CriticalCount { 0 };
        std::shared_ptr<Data::TreasureBoxInfo> TreasureBoxInfo;
        bool IsRaidBattle { false };
        bool HasScoreRank { false };
        bool IsNewScore { false };
        bool IsBonus { false };
    };
    struct Score {
        std::int32_t ComboCount { 0 };
        std::int32_t ComboScore { 0 };
        std::int32_t CriticalCount { 0 };
        std::int32_t CriticalScore { 0 };
        std::int32_t DamageCount { 0 };
        std::int32_t DamageScore { 0 };
        std::int32_t Score { 0 };
        std::int32_t Rank { 0 };
    };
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
    virtual void OpenResult(Result const& data, std::function<void(bool isShowScoreDialog)> onClosed);
    virtual void OpenScore(Score const& data, std::function<void()> onClosed);
    virtual void OpenRaidResult(Raid const& data, std::function<void()> onClosed);

    // The installed dialogs, or this plain form.
    static BattleResultDialogs& Current();
};

}
