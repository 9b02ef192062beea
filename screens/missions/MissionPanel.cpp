/*
 * Fills one mission row from its record and runs the row's receive button and countdown. A Setup
 * overload stores the record and callbacks, then UpdateMissionInfo redraws every part from them.
 * On a weekly row with a limit it also starts a routine that rewrites the time left each second
 * and releases the row when the limit comes. A tap sends the receipt request; on success the
 * record is marked received, handed to the user data and redrawn before the row's owner is told.
 * The getters try normal, weekly, then event, so only one record may be set at a time.
 */
#include "screens/missions/MissionPanel.h"

#include "data/DB.h"
#include "data/master/MissionData.h"
#include "data/player/MissionEventInfo.h"
#include "data/player/MissionInfo.h"
#include "data/player/MissionWeeklyInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/User.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/TextFormat.h"
#include "foundation/TimeSpan.h"
#include "foundation/inhouse/Utils.h"
#include "net/ProcessType.h"
#include "net/ReceiveType.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"

#include <algorithm>
#include <limits>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// A text part that is not bound or no longer exists is skipped, so callers need no check of their
// own.
void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* shown = text.Get())
        shown->SetText(std::move(value));
}


}

void MissionPanel::RegisterTemplate(platform::engine::Engine& engine)
{
    engine.RegisterTemplate(ClassName, [](platform::engine::Engine& e, platform::engine::SceneObject* parent) -> platform::engine::SceneObject* {
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parent);
        if (!root)
            return nullptr;
        auto& panel = root->AddComponent<MissionPanel>();
        panel.goIconRoot = TemplateBinding::Find(root, Bind::IconRoot);
        panel.goTimeLimitPanel = TemplateBinding::Find(root, Bind::TimeLimitPanel);
        panel.goReceivedPanel = TemplateBinding::Find(root, Bind::ReceivedPanel);
        panel.goReceiveButtonMask = TemplateBinding::Find(root, Bind::ReceiveButtonMask);
        panel.textMission = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextMission);
        panel.textProgress = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextProgress);
        panel.textTimeLimit = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextTimeLimit);
        panel.textRewardDescription = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRewardDescription);
        panel.sliderProgress = TemplateBinding::Find<platform::ui::Slider>(root, Bind::SliderProgress);
        // The click handler holds a Ref, not a raw pointer, and looks the row up at each tap, so a
        // tap that comes after the row is gone does nothing.
        platform::engine::Ref<MissionPanel> self(&panel);
        panel.receiveButton = TemplateBinding::OnClick(root, Bind::ButtonReceive, [self] {
            if (auto* row = self.Get())
                row->OnPresentGetButtonTapped();
        });
        return root;
    });
}

// Clears all three records before a Setup overload sets its own. Without this, a view reused from
// a normal mission for a weekly one would still answer as the normal one, because m_normal is
// tested first everywhere.
void MissionPanel::Stored(std::function<void()> received, std::function<void()> release)
{
    m_normal = nullptr;
    m_weekly = nullptr;
    m_event = nullptr;
    onReceived = std::move(received);
    onRelease = std::move(release);
}

void MissionPanel::Setup(std::shared_ptr<Data::MissionInfo> info, std::function<void()> received, std::function<void()> release)
{
    Stored(std::move(received), std::move(release));
    m_normal = std::move(info);
    UpdateMissionInfo();
}

void MissionPanel::Setup(std::shared_ptr<Data::MissionWeeklyInfo> info, std::function<void()> received, std::function<void()> release)
{
    Stored(std::move(received), std::move(release));
    m_weekly = std::move(info);
    UpdateMissionInfo();
}

void MissionPanel::Setup(std::shared_ptr<Data::MissionEventInfo> info, std::function<void()> received, std::function<void()> release)
{
    Stored(std::move(received), std::move(release));
    m_event = std::move(info);
    UpdateMissionInfo();
}

// Two kinds of nothing can come back: a null pointer when the row holds no record, and a pointer
// to an empty shared_ptr when the record has no master row. Callers have to test both. The pointer
// leads into the record, so it is good only while the row holds that record.
std::shared_ptr<Data::MissionData> const* MissionPanel::Master() const
{
    if (m_normal)
        return &m_normal->MissionData();
    if (m_weekly)
        return &m_weekly->MissionData();
    if (m_event)
        return &m_event->MissionData();
    return nullptr;
}

// Gives 0 when the row holds no record.
std::int32_t MissionPanel::MissionId() const
{
    return m_normal ? m_normal->MissionId() : m_weekly ? m_weekly->MissionId() : m_event ? m_event->MissionId() : 0;
}

bool MissionPanel::IsAchived() const
{
    return m_normal ? m_normal->IsAchived() : m_weekly ? m_weekly->IsAchived() : m_event && m_event->IsAchived();
}

bool MissionPanel::IsReceived() const
{
    return m_normal ? m_normal->IsReceived() : m_weekly ? m_weekly->IsReceived() : m_event && m_event->IsReceived();
}

std::int32_t MissionPanel::Sort() const
{
    auto const* master = Master();
    return master && *master ? (*master)->Sort() : 0;
}

std::string MissionPanel::ProgressText(std::int32_t progress, std::int32_t target) { return Format("{0}/{1}", progress, target); }

// Progress above the target fills the bar and no more: 15 of 8 is 1.875 and becomes 1. The early
// return also keeps a target of 0 from being a divisor.
float MissionPanel::ProgressValue(std::int32_t progress, std::int32_t target)
{
    if (target <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
}

std::string MissionPanel::RemainText(std::int64_t seconds)
{
    // Clamped before narrowing to 32 bits, so a very distant limit stays at the largest value
    // instead of wrapping negative, and a negative time reads as 0.
    auto const clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
    return std::string(RemainPrefix) + Pellorin::Utils::GetRemainTimeText(clamped);
}

void MissionPanel::UpdateMissionInfo()
{
    auto const* master = Master();
    // Past this check one of the records is set, which is why the last branch of the two choices
    // below can read m_event without testing it.
    if (!master || !*master) {
        platform::Log::Warning("MissionPanel: mission " + std::to_string(MissionId()) + " has no master row");
        return;
    }
    auto const& data = **master;
    std::int32_t const progress = m_normal ? m_normal->prg : m_weekly ? m_weekly->prg : m_event->prg;
    presentId = m_normal ? m_normal->prid : m_weekly ? m_weekly->prid : m_event->prid;

    // The row is set up again for other missions and after a receipt, so the old icon is destroyed
    // first; otherwise icons would pile up under the icon root.
    if (auto* old = receiveResultIcon.Get())
        GetEngine().Destroy(old->Object());
    receiveResultIcon = {};
    if (auto* root = goIconRoot.Get())
        receiveResultIcon = ReceiveResultIcon::CreateIcon(root, data.RewardData(), data.RewardCount(), true, false);
    auto const* icon = receiveResultIcon.Get();
    // The caption is built from the icon's own label and name: アイテム and スタミナ回復薬S give
    // "アイテム「スタミナ回復薬S」を獲得". Free gems have an empty label and start at the bracket. With no icon
    // the caption is blank.
    SetText(textRewardDescription, icon ? icon->Label + "「" + icon->Name + "」を獲得" : std::string());
    SetText(textMission, data.Description());

    bool const received = IsReceived();
    bool const waiting = IsAchived();
    Brenmar::ComponentExtensions::UpdateActive(sliderProgress.Get(), !received);
    SetText(textProgress, ProgressText(progress, data.CountX()));
    if (auto* slider = sliderProgress.Get())
        slider->SetValueWithoutNotify(ProgressValue(progress, data.CountX()));
    // A waiting row names its present by a positive id: another id would
    // ask for nothing, or for someone else's present.
    bool const receivable = waiting && presentId > 0;
    if (waiting && !receivable)
        platform::Log::Warning("MissionPanel: mission " + std::to_string(MissionId()) + " waits with present id " + std::to_string(presentId)
            + "; it cannot be received");
    // Button and mask are switched from the same value, so they cannot disagree. A waiting mission
    // with present id -5 gets a dead button and a visible mask, just like an unfinished one.
    if (auto* button = receiveButton.Get())
        button->SetInteractable(receivable);
    Brenmar::NullExtensions::UpdateActive(goReceiveButtonMask.Get(), !receivable);
    Brenmar::NullExtensions::UpdateActive(goReceivedPanel.Get(), received);

    // Only weekly records are looked at, so an event row never shows a time, even when its record
    // has a limit.
    bool const withLimit = m_weekly && m_weekly->DateTimeLimit().has_value();
    Brenmar::NullExtensions::UpdateActive(goTimeLimitPanel.Get(), withLimit);
    // A countdown left from the previous setup is stopped first, or two routines would run on the
    // same row.
    if (m_countDown) {
        StopRoutine(m_countDown);
        m_countDown = {};
    }
    if (withLimit && Object().ActiveInHierarchy())
        StartCountDown();
}

// Writes the time at once, because the routine waits a second before its first update. If the
// limit has already passed, ShowRemain releases the row and no routine is started.
void MissionPanel::StartCountDown()
{
    if (!ShowRemain())
        return;
    m_countDown = StartRoutine(CountDownRoutine(this));
}

bool MissionPanel::ShowRemain()
{
    if (!m_weekly || !m_weekly->DateTimeLimit())
        return false;
    // The list keeps a row while its limit is after now: the same boundary
    // here, or a rebuilt list would keep a row that releases itself again.
    auto const left = *m_weekly->DateTimeLimit() - Data::DB::GetTimeNow();
    if (left.Ticks() <= 0) {
        if (onRelease) {
            // Called through a copy: releasing may set this row up again, which replaces onRelease
            // while it is still running.
            auto release = onRelease;
            release();
        } else {
            // With nobody to hand the row back to, it removes itself.
            GetEngine().Destroy(Object());
        }
        return false;
    }
    // Whole seconds rounded up: the last part-second still reads "あと1秒".
    SetText(textTimeLimit, RemainText((left.Ticks() + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond));
    return true;
}

// Runs until ShowRemain reports that the limit has come, then drops the handle so that a later
// redraw does not try to stop a finished routine.
platform::engine::Routine MissionPanel::CountDownRoutine(MissionPanel* self)
{
    while (true) {
        co_await platform::engine::WaitSeconds(1.0f);
        if (!self->ShowRemain())
            break;
    }
    self->m_countDown = {};
}

void MissionPanel::OnPresentGetButtonTapped(std::function<void()> onCompleted)
{
    // Checked again here, whatever state the button is in. The id has to be positive before the
    // cast to unsigned below: -5 would be sent as 4294967291.
    if (!IsAchived() || presentId <= 0)
        return;
    MenuAudio::Tap();
    platform::engine::Ref<MissionPanel> self(this);
    Data::PlayerAPI::RequestPresentGet(Net::ProcessType::Mission, Net::ReceiveType::Single, { static_cast<std::uint32_t>(presentId) },
        [self, onCompleted = std::move(onCompleted)](Net::PLResponse<Data::PresentGetResponse> const& response) {
            // The answer comes later and the row may have been destroyed by then; in that case
            // nothing below runs.
            auto* row = self.Get();
            if (!row)
                return;
            auto const& user = Data::DB::User();
            // The record is changed first and then passed to the user data, so the redraw below
            // and the player's own lists both see the reward as received.
            if (row->m_normal) {
                row->m_normal->UpdateMissionState(Data::MissionState::Received);
                if (user)
                    user->UpdateMissionNormalInfos(Data::InfoList<Data::MissionInfo> { row->m_normal });
            } else if (row->m_weekly) {
                row->m_weekly->UpdateMissionState(Data::MissionState::Received);
                if (user)
                    user->UpdateMissionWeeklyInfos(Data::InfoList<Data::MissionWeeklyInfo> { row->m_weekly });
            } else if (row->m_event) {
                row->m_event->UpdateMissionState(Data::MissionState::Received);
                if (user)
                    user->UpdateMissionEventInfos(Data::InfoList<Data::MissionEventInfo> { row->m_event });
            }
            row->UpdateMissionInfo();
            auto const& answer = response.Data();
            // The dialog opens only when the answer carries a receipt; the row is updated either
            // way.
            if (answer && answer->Receive())
                ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(*answer->Receive()));
            // Moves the row behind its siblings. The child count includes the row itself, so among
            // five children the last index is 4.
            if (auto* parent = row->Object().Parent())
                row->Object().SetSiblingIndex(parent->Children().size() - 1);
            // Copied before the call, since the owner may rebuild the list from here and give this
            // row new callbacks. It runs after the redraw and the move, so the owner finds the row
            // in its final state.
            if (auto received = row->onReceived)
                received();
            if (onCompleted)
                onCompleted();
        },
        // The standard error dialog reports it; the row keeps its state.
        [](Net::PLResponse<Data::PresentGetResponse> const&) { return false; });
}

// Passes the list's update on to the function given through SetOnUpdateItem; with none set,
// nothing happens.
void MissionPanel::UpdateItem(std::int32_t count, platform::engine::SceneObject* item)
{
    if (m_onUpdateItem)
        m_onUpdateItem(count, item);
}

void MissionPanel::SetOnUpdateItem(std::function<void(std::int32_t, platform::engine::SceneObject*)> onUpdateItem)
{
    m_onUpdateItem = std::move(onUpdateItem);
}

}
