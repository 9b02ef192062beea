#pragma once

#include "battle/BattleDiceFlow.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::anim {
class Animator;
}

namespace Brenmar::Battle {

class DiceEffectPanel;

// The dice roll between two sections: six effect panels laid out once per
// battle, a touch throws the die, the panel whose number came up is
// highlighted and its effect is reported. In auto battle the roll moves on
// by itself, but the die still plays to its end.
class DiceRollInfoPanel : public platform::engine::Component, public BattleDiceFlow {
public:
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float DiceMoveY = 1.0f;
    static constexpr float DiceMoveSeconds = 0.25f;
    // A touch during the die's animation jumps it to this second of its state.
    static constexpr float DiceSkipSeconds = 1.0f;
    static constexpr char const* TextRoll = "※画面タッチでダイスを振る";
    static constexpr char const* TextEnd = "※画面タッチで終了";
    static constexpr char const* ClipRoll = "Audio_Se_DiceRoll";
    static constexpr char const* ClipRollEnd = "Audio_Se_DiceRollEnd";
    // The effects of every battle, in type order: the type and its value.
    static constexpr std::array<float, 6> EffectValues { 1.0f, 0.25f, 0.25f, 0.25f, 1.0f, 1.0f };

    // Where a roll stands, for the view and the tests.
    enum class RollStep { Hidden, FadingIn, A, B, C, D, E, F, Reported };

    // --- Editor values
    platform::engine::Ref<platform::ui::Text> textPleaseTouchScreen;
    platform::engine::Ref<platform::ui::Button> buttonNext;
    std::vector<platform::engine::Ref<DiceEffectPanel>> effectPanels;
    platform::engine::Ref<platform::engine::SceneObject> rootRotateDice;

    // --- Run-time fields
    platform::engine::Vector3 originRotateDicePos {};
    platform::engine::Ref<platform::anim::Animator> diceVfx;
    bool isAutoDiceRoll { false };

    void Setup() override;
    void StartDiceRollInfoPanel(Won onCompleted);
    void Start(Won onWon) override { StartDiceRollInfoPanel(std::move(onWon)); }
    void Hide() override;
    void AutoDiceRoll() override { isAutoDiceRoll = true; }
    void SetNextButtonAction(std::function<void()> action);

    RollStep Step() const { return m_step; }
    static std::string_view StepName(RollStep step);
    // The face drawn in this roll; -1 before the draw.
    std::int32_t Face() const { return m_face; }

private:
    static platform::engine::Routine Roll(DiceRollInfoPanel* self, Won onCompleted);
    platform::ui::CanvasGroup* Group() const;
    void SetLabel(char const* text);

    RollStep m_step { RollStep::Hidden };
    std::int32_t m_face { -1 };
    bool m_next { false };
    platform::engine::RoutineHandle m_routine;
    platform::tween::TweenHandle m_fade;
};

}
