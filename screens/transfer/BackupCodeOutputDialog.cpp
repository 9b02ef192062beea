/*
 * Turns a typed password into an issued transfer id. Each text change is copied into `password`,
 * which decides whether the issue button is enabled. A tap checks everything again, sends a single
 * request and, on a complete answer, fills the three texts before swapping the input panel for the
 * confirm panel. The callbacks hold a Ref to the dialog and do nothing once it is gone.
 * RegisterScene binds the parts by path, and the other methods skip a part that did not resolve.
 */
#include "screens/transfer/BackupCodeOutputDialog.h"

#include "data/AccountAPI.h"
#include "net/TransferPasswordResponse.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::engine::Ref;

namespace {

void OpenNotice(char const* text) { MessageDialog::Open(std::make_shared<MessageDialogData>(text)); }

void SetActive(Ref<platform::engine::SceneObject> const& object, bool active)
{
    if (auto* shown = object.Get())
        shown->SetActive(active);
}

}

// Asks the field itself, while the length check counts the copy in `password`. Both are false when
// no field is bound, which keeps the button disabled.
bool BackupCodeOutputDialog::IsValidPassword() const
{
    auto const* field = inputFieldPassword.Get();
    return field && !field->GetText().empty();
}

// Compares characters, not bytes: eight full-width letters take 24 bytes in UTF-8 but still count
// as 8. Such text therefore passes here and is stopped by the ASCII checks on the tap.
bool BackupCodeOutputDialog::IsValidCharacterLimit() const
{
    auto const* field = inputFieldPassword.Get();
    return field && platform::ui::InputField::CountCharacters(password) == field->CharacterLimit();
}

bool BackupCodeOutputDialog::IsMatchAlphabet() const
{
    // Looks at single bytes. In UTF-8 every byte of a multi-byte character is 0x80 or above, so a
    // full-width letter can't match by accident.
    return std::any_of(password.begin(), password.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

bool BackupCodeOutputDialog::IsMatchNumber() const
{
    return std::any_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void BackupCodeOutputDialog::OnOpen()
{
    password.clear();
    ShowInputPanel();
    if (auto* field = inputFieldPassword.Get()) {
        // Clearing the field raises no change event, so `password` is emptied by hand above and
        // the button refreshed by hand below.
        field->SetTextWithoutNotify({});
        Ref<BackupCodeOutputDialog> self(this);
        field->onValueChanged.AddListener([self](std::string const& text) {
            if (!self)
                return;
            self->password = text;
            self->UpdateButton();
        });
    }
    UpdateButton();
}

void BackupCodeOutputDialog::ShowInputPanel()
{
    SetActive(goInputPanel, true);
    SetActive(goConfirmPanel, false);
    if (auto* button = buttonCreateTransferId.Get())
        button->Object().SetActive(true);
}

void BackupCodeOutputDialog::ShowConfirmPanel()
{
    SetActive(goInputPanel, false);
    SetActive(goConfirmPanel, true);
    if (auto* button = buttonCreateTransferId.Get())
        button->Object().SetActive(false);
}

void BackupCodeOutputDialog::UpdateButton()
{
    if (auto* button = buttonCreateTransferId.Get())
        button->SetInteractable(IsValidPassword() && IsValidCharacterLimit());
}

void BackupCodeOutputDialog::OnCreateTransferIdButtonTapped()
{
    // The button stays enabled while a request runs, since UpdateButton doesn't look at
    // m_isRequesting. This test is what keeps a second tap from asking for another id.
    if (!IsOpened() || IsClosing() || m_isRequesting || !IsValidPassword() || !IsValidCharacterLimit())
        return;
    auto const* button = buttonCreateTransferId.Get();
    if (!button || !button->Object().ActiveInHierarchy())
        return;
    MenuAudio::Tap();
    // The content rule is checked on the tap, not in UpdateButton. "password" fills 8 characters
    // and enables the button, but has no digit, so the player gets the notice and nothing is sent.
    if (!IsMatchAlphabet() || !IsMatchNumber()) {
        OpenNotice(PasswordRuleText);
        return;
    }
    m_isRequesting = true;
    Ref<BackupCodeOutputDialog> self(this);
    Data::AccountAPI::RequestTransferPassword(
        password,
        [self](Net::PLResponse<Net::TransferPasswordResponse> const& response) {
            if (!self)
                return;
            // Released before the answer is examined, so the early return for an incomplete answer
            // still leaves the player able to try again.
            self->m_isRequesting = false;
            auto const& answer = response.Data();
            // Without an id and its limit there is nothing the player could note.
            if (!answer || answer->TransferId().empty() || answer->Date().empty()) {
                platform::Log::Warning("BackupCodeOutputDialog: the answer has no transfer id or limit");
                OpenNotice(FailedText);
                return;
            }
            if (auto* text = self->textTransferId.Get())
                text->SetText(answer->TransferId());
            // The password the player typed, never the answer's copy of it.
            if (auto* text = self->textPassward.Get())
                text->SetText(self->password);
            if (auto* text = self->textDateLimit.Get())
                text->SetText(answer->Date());
            self->ShowConfirmPanel();
        },
        [self](Net::PLResponse<Net::TransferPasswordResponse> const&) {
            // A failed request only frees the button. The input panel and the typed password stay
            // as they were, and no notice is opened from here.
            if (self)
                self->m_isRequesting = false;
            return false;
        });
}

void BackupCodeOutputDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        using platform::ui::Text;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BackupCodeOutputDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to bind, and the Refs stay unset.
        if (!root)
            return;
        dialog.goInputPanel = TemplateBinding::Find(root, Bind::InputPanel);
        dialog.goConfirmPanel = TemplateBinding::Find(root, Bind::ConfirmPanel);
        dialog.inputFieldPassword = TemplateBinding::Find<platform::ui::InputField>(root, Bind::InputFieldPassword);
        dialog.textTransferId = TemplateBinding::Find<Text>(root, Bind::TextTransferId);
        dialog.textPassward = TemplateBinding::Find<Text>(root, Bind::TextPassward);
        dialog.textDateLimit = TemplateBinding::Find<Text>(root, Bind::TextDateLimit);
        auto* self = &dialog;
        dialog.buttonCreateTransferId = TemplateBinding::OnClick(root, Bind::ButtonCreateTransferId, [self] { self->OnCreateTransferIdButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}
