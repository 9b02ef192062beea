/*
 * Runs the raid stamina gauge from the player's record. SetUI stops the running timer, fetches the
 * record again and draws at once; while time remains it starts a routine that repeats
 * WorkingRecoveryStamina after each wait until that returns false. The owner's callback is called
 * when a redraw changes the stored stamina and after a confirmed recovery dialog. Create builds a
 * panel from its template; Setup then stores the callback before the first draw, so that draw can
 * already report a change.
 */
#include "raid/parts/RaidStaminaPanel.h"

#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"


namespace Brenmar::Menu {

std::string RaidStaminaPanel::RecoveryText(std::int32_t remain)
{
    // The remainder drops whole recovery periods, leaving the time to the next point: with a
    // period of 1800 s, 12000 s gives 1200 s, shown as 20:00, and an exact multiple gives 00:00.
    return "<size=28>回復まで</size> " + Pellorin::Utils::GetSecondText(remain % Data::User::OneRaidStaminaRecoveryPerSecond);
}

void RaidStaminaPanel::Setup(std::function<void()> onUpdate)
{
    onUpdateRaidStamina = std::move(onUpdate);
    Show();
    SetUI();
}

void RaidStaminaPanel::Show()
{
    if (auto* shown = view.Get())
        shown->SetActive(true);
}

void RaidStaminaPanel::Hide()
{
    if (auto* shown = view.Get())
        shown->SetActive(false);
}

void RaidStaminaPanel::SetUI()
{
    // Stopped before a new start, since SetUI can be called again while the timer runs and two
    // routines would then redraw the same gauge.
    StopRoutine(m_timer);
    m_timer = {};
    auto const& user = Data::DB::User();
    userInfo = user ? user->UserInfo : nullptr;
    if (!WorkingRecoveryStamina())
        return;
    // The panel is passed as a parameter, not captured: a parameter is copied into the coroutine
    // frame, while a capture would die with the lambda object at the end of this statement.
    m_timer = StartRoutine([](RaidStaminaPanel* self) -> platform::engine::Routine {
        do {
            co_await platform::engine::WaitSeconds(TimerSeconds);
        } while (self->WorkingRecoveryStamina());
    }(this));
}

bool RaidStaminaPanel::WorkingRecoveryStamina()
{
    if (!userInfo) {
        UpdateStaminaPoint(0);
        ComponentExtensions::UpdateActive(recoveryTimeText.Get(), false);
        return false;
    }
    remainSeconds = userInfo->RaidStaminaRemainSeconds();
    if (remainSeconds <= 0) {
        UpdateMaxStamina();
        return false;
    }
    // Told before the text and points are drawn: the callback runs while the gauge still shows the
    // old points.
    if (userInfo->RefreshRaidStamina())
        Notify();
    UpdateStaminaText();
    UpdateStaminaPoint(userInfo->RaidStamina());
    return true;
}

void RaidStaminaPanel::UpdateMaxStamina()
{
    if (userInfo->UpdateMaxRaidStamina())
        Notify();
    ComponentExtensions::UpdateActive(recoveryTimeText.Get(), false);
    UpdateStaminaPoint(userInfo->RaidStamina());
}

void RaidStaminaPanel::UpdateStaminaText()
{
    auto* text = recoveryTimeText.Get();
    if (!text)
        return;
    text->Object().SetActive(remainSeconds > 0);
    text->SetText(RecoveryText(remainSeconds));
}

void RaidStaminaPanel::UpdateStaminaPoint(std::int32_t points)
{
    for (std::size_t i = 0; i < pointImages.size(); ++i)
        ComponentExtensions::UpdateActive(pointImages[i].Get(), static_cast<std::int32_t>(i) < points);
}

void RaidStaminaPanel::Notify()
{
    // Taken first: the owner may set the panel up again from its callback.
    if (auto notify = onUpdateRaidStamina)
        notify();
}

void RaidStaminaPanel::OnRaidStaminaRecoveryButtonTapped()
{
    MenuAudio::Tap();
    // The panel may be gone before the dialog closes, so the callback holds a Ref and checks it.
    platform::engine::Ref<RaidStaminaPanel> self(this);
    RaidRecoveryStaminaDialog::OpenDialog([self](RaidRecoveryStaminaDialog* dialog) {
        auto* panel = self.Get();
        if (!panel || !dialog || dialog->IsCanceled())
            return;
        // SetUI reports only a change it computed itself, so the confirmed use is told separately,
        // after the redraw.
        panel->SetUI();
        panel->Notify();
    });
}

std::vector<platform::engine::Ref<platform::ui::Image>> RaidStaminaPanel::PointImagesOf(platform::engine::SceneObject* row)
{
    std::vector<platform::engine::Ref<platform::ui::Image>> images;
    if (!row)
        return images;
    for (auto* child : row->Children()) {
        if (auto* image = child->GetComponent<platform::ui::Image>())
            images.emplace_back(image);
    }
    return images;
}

RaidStaminaPanel* RaidStaminaPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent)
{
    using platform::assets::TemplateBinding;
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, &parent);
    if (!root)
        return nullptr;
    auto& panel = root->AddComponent<RaidStaminaPanel>();
    panel.view = TemplateBinding::Find(root, Bind::View);
    panel.pointImages = PointImagesOf(TemplateBinding::Find(root, Bind::PointImages));
    panel.recoveryTimeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::RecoveryTimeText);
    auto* self = &panel;
    panel.raidStaminaRecoveryButton = TemplateBinding::OnClick(root, Bind::RaidStaminaRecoveryButton, [self] { self->OnRaidStaminaRecoveryButtonTapped(); });
    return &panel;
}

}
