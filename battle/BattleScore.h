#pragma once

#include "battle/BattleScoreFlow.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Forward.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <boost/json/object.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Battle {

// The battle's score and kill combo, drawn on the battle screen. Kill points
// wait in a pending store ("+N" beside the score) until a bank point banks
// them at the bonus rate of the combo step reached; banked points and the
// highest combo go into the quest log.
class BattleScore final : public BattleScoreFlow {
public:
    static constexpr float CriticalBonusRate = 1.5f;
    // Declared by the battle's design; the combo is drawn whole.
    static constexpr std::int32_t MaxDrawComboCount = 99;
    static constexpr float StoreCountSeconds = 0.25f;
    static constexpr float ScoreScale = 1.2f;
    static constexpr float ScoreCountSeconds = 0.25f;
    static constexpr float ScoreScaleBackSeconds = 0.25f;

    // One combo step: reached above `reachValue`, banking at `bonusRate`;
    // `voiceClip` (a voice clip's name, may be empty) speaks when the combo
    // reaches the step.
    struct ComboBonusInfo {
        std::int32_t reachValue { 0 };
        float bonusRate { 1.0f };
        std::string voiceClip;
    };

    // --- Editor values
    platform::engine::Ref<platform::ui::Text> textScore;
    platform::engine::Ref<platform::ui::Text> textStoreScore;
    platform::engine::Ref<platform::engine::SceneObject> goComboPanel;
    platform::engine::Ref<platform::ui::Text> textCombo;
    // Declared by the battle's design; nothing draws a bonus.
    platform::engine::Ref<platform::ui::Text> textComboBonus;
    std::vector<ComboBonusInfo> comboBonusInfos;
    std::int32_t checkVoiceCount { 100 };

    // --- Run-time fields
    std::int32_t score { 0 };
    std::int32_t storeScore { 0 };
    std::int32_t currentCombo { 0 };
    std::int32_t maxCombo { 0 };
    std::string lastComboVoice;
    std::int32_t lastComboReachValue { 0 };
    // Declared by the battle's design and left empty.
    std::vector<platform::engine::Ref<platform::ui::Text>> textScoreResultList;
    std::vector<std::int32_t> scoreResultList;

    // The combo steps and the voice interval of the scene's settings block;
    // steps out of order are sorted (logged), so the rules read them ascending.
    void ReadSettings(boost::json::object const& settings);

    void Setup() override;
    void AddStoreScore(std::int32_t addScore, bool isCritical) override;
    void CheckStoreScore() override;
    void AddScore(std::int32_t addScore);
    void AddCombo(std::int32_t count) override;
    void ResetCombo() override;
    // The last step whose value lies strictly below the combo; none below the first.
    ComboBonusInfo const* GetComboBonusInfo() const;
    // The voice the current combo speaks; empty for none.
    std::string GetComboVoice() const;
    void UpdateMaxCombo();

private:
    void SetComboPanelActive(bool active);

    platform::tween::TweenHandle m_storeTween;
    platform::tween::TweenHandle m_scoreTween;
};

}
