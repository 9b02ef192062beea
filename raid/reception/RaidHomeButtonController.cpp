/*
 * Draws the raid button on the home screen from a badge record and keeps its countdown moving. The
 * face object finds or adds the controller on the button through On, then hands it the record,
 * which Setup stores before redrawing through SetUI. SetUI settles the fixed faces itself (hidden,
 * stored, result, entry) and leaves the joined live event to WorkingCountDown, whose result
 * decides whether a timer starts and, on later ticks, whether it goes on. On has to bind the parts
 * before Setup draws, since an unbound part is silently skipped.
 */
#include "raid/reception/RaidHomeButtonController.h"

#include "data/player/BadgeInfo.h"
#include "foundation/StringExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace Brenmar::Menu {

void RaidHomeButtonController::Setup(std::shared_ptr<Data::BadgeInfo> badgeInfo)
{
    _badgeInfo = std::move(badgeInfo);
    SetUI();
}

void RaidHomeButtonController::Show()
{
    if (auto* shown = view.Get())
        shown->SetActive(true);
}

void RaidHomeButtonController::Hide()
{
    if (auto* shown = view.Get())
        shown->SetActive(false);
}

void RaidHomeButtonController::SetPhaseText(std::string const& text)
{
    if (auto* shown = phaseText.Get())
        shown->SetText(text);
}

void RaidHomeButtonController::SetRemainTime(bool shown, std::string_view label, std::string const& time)
{
    if (auto* time_view = remainTimeView.Get())
        time_view->SetActive(shown);
    if (!shown)
        return;
    if (auto* text = remainTimeLabelText.Get())
        text->SetText(std::string(label));
    if (auto* text = remainTimeText.Get())
        text->SetText(time);
}

void RaidHomeButtonController::SetUI()
{
    // The old timer goes first: Setup can be called again on the same button, and a second loop
    // would then run beside the first. The early returns below also rely on no timer being left.
    StopRoutine(m_timer);
    m_timer = {};
    auto const* badge = _badgeInfo.get();
    if (!badge || !badge->ShowRaidButton()) {
        Hide();
        return;
    }
    using Data::RaidPhaseTypes;
    switch (badge->RaidPhaseType()) {
    case RaidPhaseTypes::Stored:
    case RaidPhaseTypes::Result:
        SetPhaseText(StringExtensions::White(badge->RaidPhaseType() == RaidPhaseTypes::Stored ? StoredText : ResultText));
        SetRemainTime(false);
        Show();
        return;
    default:
        break;
    }
    if (!badge->IsRaidEntry()) {
        // The time view is left as it was: nothing counts down before the entry.
        SetPhaseText(StringExtensions::White(EntryText));
        Show();
        return;
    }
    // The first draw happens here at once, so the loop can wait before it redraws. A false result
    // means the face is already final and no timer is needed.
    if (!WorkingCountDown())
        return;
    // The controller goes in as an argument, not a capture: the coroutine frame copies its
    // parameters, while captures would die with the temporary lambda at the first wait.
    m_timer = StartRoutine([](RaidHomeButtonController* self) -> platform::engine::Routine {
        do {
            co_await platform::engine::WaitSeconds(TimerSeconds);
        } while (self->WorkingCountDown());
    }(this));
}

// Draws one tick, first match wins: own boss escaping, group raid in preparation, group boss out,
// group boss due in some seconds. With 90 s to the escape and 30 s to the spawn, the face shows
// the escape with 90.
bool RaidHomeButtonController::WorkingCountDown()
{
    auto const* badge = _badgeInfo.get();
    if (!badge || !badge->ShowRaidButton()) {
        Hide();
        return false;
    }
    Show();
    if (auto const escape = badge->RaidBossEscapeRemainSeconds(); escape > 0) {
        SetPhaseText(StringExtensions::Red(SpawnedText));
        SetRemainTime(true, EscapeLabel, Pellorin::Utils::GetSecondText(escape));
        return true;
    }
    if (badge->IsPreparationGroupRaid()) {
        SetPhaseText(StringExtensions::White(WaitingText));
        SetRemainTime(false);
        return false;
    }
    if (badge->IsSpawnGroupRaid()) {
        SetPhaseText(StringExtensions::Red(SpawnedText));
        SetRemainTime(false);
        return false;
    }
    if (auto const spawn = badge->GroupRaidBossSpawnRemainSeconds(); spawn > 0) {
        SetPhaseText(StringExtensions::White(SpawnSoonText));
        SetRemainTime(true, SpawnLabel, Pellorin::Utils::GetSecondText(spawn));
        return true;
    }
    // The spawn moment has passed on the device clock: the boss is due.
    SetPhaseText(StringExtensions::Red(SpawnedText));
    SetRemainTime(false);
    return false;
}

RaidHomeButtonController& RaidHomeButtonController::On(platform::engine::SceneObject& button)
{
    // Reusing the component keeps one controller, and so one timer handle, per button however
    // often the face is set up or hidden.
    if (auto* existing = button.GetComponent<RaidHomeButtonController>())
        return *existing;
    using platform::assets::TemplateBinding;
    auto& controller = button.AddComponent<RaidHomeButtonController>();
    controller.view = &button;
    controller.phaseText = TemplateBinding::Find<platform::ui::Text>(&button, Bind::PhaseText);
    controller.remainTimeView = TemplateBinding::Find(&button, Bind::RemainTimeView);
    controller.remainTimeLabelText = TemplateBinding::Find<platform::ui::Text>(&button, Bind::RemainTimeLabelText);
    controller.remainTimeText = TemplateBinding::Find<platform::ui::Text>(&button, Bind::RemainTimeText);
    return controller;
}

void RaidHomeButtonFace::Setup(platform::engine::SceneObject& button, std::shared_ptr<Data::BadgeInfo> const& badge)
{
    RaidHomeButtonController::On(button).Setup(badge);
}

void RaidHomeButtonFace::Hide(platform::engine::SceneObject& button) { RaidHomeButtonController::On(button).Hide(); }

}
