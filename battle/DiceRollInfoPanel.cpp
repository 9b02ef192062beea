/*
 * Runs the dice roll from the fade-in to the reported effect. Setup deals the shuffled effects out
 * to the panels; StartDiceRollInfoPanel resets the view, fades it in and then starts the Roll
 * routine, which draws a face, shows the die and passes the effect at that position to the
 * callback. Touches and auto battle reach the routine through two flags, m_next and
 * isAutoDiceRoll, which it polls frame by frame. Setup has to come before the first roll, or the
 * panels have no effect to report, and Hide clears up after a roll.
 */
#include "battle/DiceRollInfoPanel.h"

#include "battle/BattleResource.h"
#include "battle/BattleVfx.h"
#include "battle/DiceEffectPanel.h"
#include "data/master/DiceRollData.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/IEnumerableExtensions.h"
#include "foundation/TweenerExtension.h"
#include "foundation/audio/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Brenmar::Battle {

using platform::engine::NextFrame;

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// step added without a name.
std::string_view DiceRollInfoPanel::StepName(RollStep step)
{
    switch (step) {
    case RollStep::Hidden:
        return "hidden";
    case RollStep::FadingIn:
        return "fading in";
    case RollStep::A:
        return "waiting for the throw";
    case RollStep::B:
        return "lifting the die";
    case RollStep::C:
        return "throwing";
    case RollStep::D:
        return "rolling";
    case RollStep::E:
        return "showing the face";
    case RollStep::F:
        return "waiting for the end";
    case RollStep::Reported:
        return "reported";
    }
    return "unknown";
}

// Null when the object has no group; the callers then do without the fade.
platform::ui::CanvasGroup* DiceRollInfoPanel::Group() const
{
    return Object().GetComponent<platform::ui::CanvasGroup>();
}

// Null hides the label and leaves its old text in place; a text shows it again.
void DiceRollInfoPanel::SetLabel(char const* text)
{
    auto* label = textPleaseTouchScreen.Get();
    if (!label)
        return;
    label->Object().SetActive(text != nullptr);
    if (text)
        label->SetText(text);
}

void DiceRollInfoPanel::Setup()
{
    std::vector<std::shared_ptr<Data::DiceRollData>> effects;
    // The index serves as the effect's type and as its place in EffectValues, so reordering that
    // array changes what a type is worth.
    for (std::size_t type = 0; type < EffectValues.size(); ++type) {
        auto dice = std::make_shared<Data::DiceRollData>();
        dice->rollType = static_cast<std::int32_t>(type);
        dice->effectValue = EffectValues[type];
        effects.push_back(std::move(dice));
    }
    // Drawn once: the layout stays the same for every roll of the battle.
    auto const order = IEnumerableExtensions::Shuffle(effects);
    if (effectPanels.size() != order.size())
        platform::Log::Warning("DiceRollInfoPanel: " + std::to_string(effectPanels.size()) + " effect panels for "
            + std::to_string(order.size()) + " effects");
    // Stops at the shorter list: with five panels, the effect shuffled to the sixth place can't be
    // won in this battle.
    for (std::size_t i = 0; i < effectPanels.size() && i < order.size(); ++i) {
        auto* panel = effectPanels[i].Get();
        if (!panel)
            continue;
        order[i]->Setup();
        // Shared, not copied: a roll reports this very object, so winning an effect twice yields
        // equal pointers.
        panel->DiceRollData = order[i];
        if (auto* name = panel->textName.Get())
            name->SetText(order[i]->Label().value_or(std::string()));
    }
}

void DiceRollInfoPanel::SetNextButtonAction(std::function<void()> action)
{
    auto* button = buttonNext.Get();
    if (!button)
        return;
    // Replaces the former action, so the listeners of earlier rolls don't pile up. An empty action
    // leaves the button without one.
    button->onClick.RemoveAllListeners();
    if (action)
        button->onClick.AddListener(std::move(action));
}

void DiceRollInfoPanel::StartDiceRollInfoPanel(Won onCompleted)
{
    Object().SetActive(true);
    SetLabel(nullptr);
    // The previous roll faded the losing panels to 0; they must be visible again before this one.
    for (auto const& panel : effectPanels) {
        if (auto* group = panel ? panel->canvasGroup.Get() : nullptr)
            group->SetAlpha(1.0f);
    }
    isAutoDiceRoll = false;
    m_face = -1;
    m_step = RollStep::FadingIn;
    // An old routine left running would write the same step and flags as the new one.
    StopRoutine(m_routine);
    platform::engine::Ref<DiceRollInfoPanel> self(this);
    // Moves the callback on into the routine, so it can run once. It waits for the fade's end, or
    // runs at once when there is no group to fade.
    auto begin = [self, onCompleted = std::move(onCompleted)]() mutable {
        if (self)
            self->m_routine = self->StartRoutine(Roll(self.Get(), std::move(onCompleted)));
    };
    m_fade.Kill();
    if (auto* group = Group()) {
        group->SetAlpha(0.0f);
        m_fade = platform::tween::UiTweens::DOFade(*group, 1.0f, FadeSeconds).SetLink(*this).OnComplete(std::move(begin));
    } else {
        begin();
    }
}

// The callback is taken by value so that the coroutine's frame owns it across the waits.
platform::engine::Routine DiceRollInfoPanel::Roll(DiceRollInfoPanel* self, Won onCompleted)
{
    platform::engine::Ref<DiceRollInfoPanel> alive(self);
    // The button merely sets the flag; the step that is polling decides what the touch means.
    self->SetNextButtonAction([alive] {
        if (alive)
            alive->m_next = true;
    });

    // A: the throw waits for a touch.
    self->m_step = RollStep::A;
    // Cleared before each wait, so a touch left over from an earlier moment doesn't skip the step.
    self->m_next = false;
    self->SetLabel(TextRoll);
    // Tested before waiting, so in auto battle the step passes within the same frame.
    while (!self->m_next && !self->isAutoDiceRoll)
        co_await NextFrame();

    // B: the face is drawn and the die lifted.
    self->m_step = RollStep::B;
    self->SetLabel(nullptr);
    // Gives 0 to 5, as the upper bound is excluded; the face is used both as a panel's index and
    // as a list position.
    self->m_face = platform::engine::GameRandomRange(0, 6);
    self->m_next = false;
    if (auto* holder = self->rootRotateDice.Get()) {
        // The lift's end moves on only the lift's wait: in auto battle it ends during the die, which it must not cut short.
        TweenerExtension::DOToLocalMoveY(&holder->GetTransform(), DiceMoveY, DiceMoveSeconds).SetLink(*self).OnComplete([alive] {
            if (alive && alive->m_step == RollStep::B)
                alive->m_next = true;
        });
    } else {
        // Without a holder no tween would ever raise the flag, so the wait is released here.
        self->m_next = true;
    }
    while (!self->m_next && !self->isAutoDiceRoll)
        co_await NextFrame();

    // C: the die of that face.
    self->m_step = RollStep::C;
    auto* die = BattleVfx::CreateDiceVfx(self->m_face);
    if (!die)
        platform::Log::Warning("DiceRollInfoPanel: no die for face " + std::to_string(self->m_face) + "; it is not shown");
    self->diceVfx = die;
    Audio::AudioManager::OnPlaySE(BattleResource::GetAudioClipDiceRoll());
    // Read once as a fixed target for step D, so a jump within the animation doesn't move it.
    float const length = AnimatorExtensions::CurrentAnimationEndTime(die, 0);
    co_await NextFrame();

    // D: the die plays to its end; a touch cuts it short.
    self->m_step = RollStep::D;
    self->m_next = false;
    float counted = 0.0f;
    // Auto battle is left out of this loop on purpose: the die plays on unless a touch comes.
    // Frame times are summed, so 1.5 s at 30 frames a second can need a 46th frame when 45 fall
    // just short.
    while (counted < length) {
        counted += self->GetEngine().GetTime().DeltaTime();
        if (!self->m_next) {
            co_await NextFrame();
            continue;
        }
        // The jump shortens the wait; a clip longer than the jump still plays on from there.
        if (auto* animator = self->diceVfx.Get())
            animator->PlayInFixedTime({}, 0, DiceSkipSeconds);
        break;
    }

    // E: the face's panel is highlighted.
    self->m_step = RollStep::E;
    // Highlights by the panel's index, while the report below goes by list position; the two agree
    // as long as index i sits at position i.
    for (auto const& panel : self->effectPanels) {
        auto* group = panel ? panel->canvasGroup.Get() : nullptr;
        if (group)
            platform::tween::UiTweens::DOFade(*group, panel->index == self->m_face ? 1.0f : 0.0f, FadeSeconds).SetLink(*group);
    }
    Audio::AudioManager::OnPlaySE(BattleResource::GetAudioClipDiceRollEnd());
    co_await NextFrame();

    // F: the end waits for a touch.
    self->m_step = RollStep::F;
    self->SetLabel(TextEnd);
    self->m_next = false;
    while (!self->m_next && !self->isAutoDiceRoll)
        co_await NextFrame();

    // The effect reported is the one at the face's position of the list.
    self->m_step = RollStep::Reported;
    self->SetLabel(nullptr);
    std::shared_ptr<Data::DiceRollData> won;
    // A negative face would turn into a huge number and fail the range check, so the callback gets
    // a null effect and a warning is logged.
    auto const face = static_cast<std::size_t>(self->m_face);
    if (face < self->effectPanels.size() && self->effectPanels[face])
        won = self->effectPanels[face]->DiceRollData;
    else
        platform::Log::Warning("DiceRollInfoPanel: no effect panel at position " + std::to_string(face));
    // The manager hides the panel from the report: this routine is over by then, not stopped from inside.
    self->m_routine = {};
    if (onCompleted)
        onCompleted(std::move(won));
}

void DiceRollInfoPanel::Hide()
{
    // Routine and fade are stopped first, so neither can change the panel after it has been reset.
    StopRoutine(m_routine);
    m_fade.Kill();
    // The face is kept, so Face() still tells the last draw until the next start sets it to -1.
    m_step = RollStep::Hidden;
    if (auto* group = Group())
        group->SetAlpha(0.0f);
    if (auto* die = diceVfx.Get())
        GetEngine().Destroy(die->Object());
    diceVfx.Reset();
    // Undoes the lift, so the next roll raises the die from its resting place again.
    if (auto* holder = rootRotateDice.Get())
        holder->GetTransform().SetLocalPosition(originRotateDicePos);
    Object().SetActive(false);
}

}
