/*
 * Fills and drives the confirmation shown before a chapter is skipped. RegisterScene builds the
 * widgets and wires the buttons; OnOpen then writes the gem figures once and starts a routine that
 * rewrites the stamina figures. Both sums leave their result in shortageDia and shortageStamina,
 * and UpdateOkButton turns those two flags into the state of the OK button. The gem flag must
 * therefore be set before the first UpdateStamina, which ends by reading it.
 */
#include "screens/quest/QuestSkipDialog.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/QuestChapterData.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/IntegerExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/parts/MenuHeader.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"

namespace Brenmar::Menu {

namespace {

// Yields null both without a user and for a user without a profile, so callers have one pointer to
// test.
std::shared_ptr<Data::UserInfo> Profile()
{
    auto const& user = Data::DB::User();
    return user ? user->UserInfo : nullptr;
}

void ShowLine(platform::engine::Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* label = text.Get())
        label->SetText(std::move(value));
}

void Colour(platform::engine::Ref<platform::ui::Text> const& text, platform::engine::Color color)
{
    if (auto* label = text.Get())
        label->SetColor(color);
}

}

std::shared_ptr<QuestSkipDialogData> QuestSkipDialogData::FromChapter(Data::QuestChapterData const& chapter)
{
    return std::make_shared<QuestSkipDialogData>(chapter.Name(), chapter.cost);
}

void QuestSkipDialog::OnOpen()
{
    // Cleared at each opening, so that a true value at close comes from a tap made during this
    // one.
    ShowStaminaDialog = false;
    ShowLine(chapterNameText, dialogData ? dialogData->Name : std::string());
    auto const& user = Data::DB::User();
    // In 64 bits: a count near the top of int stays exact after the cost.
    std::int64_t const gems = user ? user->GetGemCount() : 0;
    std::int64_t const after = gems - Data::DBTexts::QuestSkipGemCount;
    ShowLine(beforeDiaCountText, IntegerExtensions::ToNumString(gems) + "個");
    ShowLine(afterDiaCountText, IntegerExtensions::ToNumString(after) + "個");
    // Exactly zero left is still enough: 5 gems at a price of 5 pass, while 3 gems give -2 and run
    // short.
    shortageDia = after < 0;
    Colour(afterDiaCountText, shortageDia ? shortageColor : normalColor);
    UpdateStamina();
    if (auto* warning = warningMaxTreasureBoxPanel.Get())
        warning->SetActive(user && user->IsMaxTreasureBox());
    // The routine waits before its first pass, so the direct UpdateStamina call above is what
    // fills the lines at opening.
    m_refresh = StartRoutine(RefreshRoutine(this));
}

platform::engine::Routine QuestSkipDialog::RefreshRoutine(QuestSkipDialog* self)
{
    while (true) {
        co_await platform::engine::WaitSeconds(RefreshSeconds);
        self->UpdateStamina();
    }
}

void QuestSkipDialog::UpdateStamina()
{
    auto const profile = Profile();
    // Refreshed before the value is read, so that points regained since the last pass count in
    // this one.
    if (profile)
        profile->RefreshStamina();
    std::int64_t const stamina = profile ? profile->Stamina() : 0;
    // 17 stamina at a cost of 6 leave 11; 5 leave -1, which is shown as it is and disables OK.
    // Without dialog data the cost counts as zero.
    std::int64_t const after = stamina - (dialogData ? dialogData->Cost : 0);
    ShowLine(beforeStaminaText, std::to_string(stamina));
    ShowLine(afterStaminaText, std::to_string(after));
    shortageStamina = after < 0;
    Colour(afterStaminaText, shortageStamina ? shortageColor : normalColor);
    UpdateOkButton();
}

void QuestSkipDialog::UpdateOkButton()
{
    if (auto* button = okButton.Get())
        button->SetInteractable(!shortageDia && !shortageStamina);
}

void QuestSkipDialog::AddStaminaButtonTapped()
{
    MenuAudio::Tap();
    auto const profile = Profile();
    if (profile && profile->IsStaminaMax()) {
        MessageDialog::Open(std::make_shared<MessageDialogData>(MenuHeader::StaminaMaxMessage, std::nullopt, false, std::nullopt, std::nullopt, true));
        return;
    }
    // Set before Close, because the closing handler reads it together with the cancelled state to
    // tell this from a plain cancel.
    ShowStaminaDialog = true;
    Close(true);
}

void QuestSkipDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<QuestSkipDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.chapterNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextChapterName);
        dialog.beforeDiaCountText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextBeforeDiaCount);
        dialog.afterDiaCountText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextAfterDiaCount);
        dialog.beforeStaminaText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextBeforeStamina);
        dialog.afterStaminaText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextAfterStamina);
        dialog.warningMaxTreasureBoxPanel = TemplateBinding::Find(root, Bind::WarningMaxTreasureBoxPanel);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonAddStamina, [self] { self->AddStaminaButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
        // The button is kept as well as wired, since UpdateOkButton has to switch it on and off
        // later.
        dialog.okButton = TemplateBinding::OnClick(root, Bind::ButtonOK, [self] { self->OnOKButtonTapped(); });
    });
}

}
