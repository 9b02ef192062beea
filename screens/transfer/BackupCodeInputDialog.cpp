/*
 * Trades a typed transfer id and password for an account's user id and stores that id on this
 * device. Edits feed two strings that decide whether the button can be pressed. A tap sends the
 * request directly when no account is stored, and otherwise asks first whether the current one may
 * be replaced. m_isRequesting covers the question, the request and the result message, and their
 * callbacks clear it so that another try is possible.
 */
#include "screens/transfer/BackupCodeInputDialog.h"

#include "data/AccountAPI.h"
#include "data/DB.h"
#include "net/TransferResponse.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"

namespace Brenmar::Menu {

using platform::engine::Ref;

void BackupCodeInputDialog::OnOpen()
{
    backupId.clear();
    password.clear();
    Ref<BackupCodeInputDialog> self(this);
    // One helper serves both fields: the member pointer says which string a field fills. The
    // listener holds a Ref and checks it, since a text change may arrive once the dialog is gone.
    auto listen = [self](platform::ui::InputField* field, std::string BackupCodeInputDialog::*kept) {
        if (!field)
            return;
        // Emptied silently because the string is already clear; the one UpdateButton call at the
        // end of OnOpen then sets the button.
        field->SetTextWithoutNotify({});
        field->onValueChanged.AddListener([self, kept](std::string const& text) {
            if (!self)
                return;
            self.Get()->*kept = text;
            self->UpdateButton();
        });
    };
    listen(inputFieldId.Get(), &BackupCodeInputDialog::backupId);
    listen(inputFieldPassword.Get(), &BackupCodeInputDialog::password);
    UpdateButton();
}

void BackupCodeInputDialog::UpdateButton()
{
    if (auto* button = buttonReferenceAccount.Get())
        button->SetInteractable(IsValidBackupId() && IsValidPassword());
}

void BackupCodeInputDialog::OnReferenceAccountButtonTapped()
{
    // UpdateButton looks only at the two strings, so the button stays pressable while a question
    // or request is pending; this check is what drops a second tap.
    if (!IsOpened() || IsClosing() || m_isRequesting || !IsValidBackupId() || !IsValidPassword())
        return;
    MenuAudio::Tap();
    if (!Data::DB::IsUserEntry()) {
        SendTransfer();
        return;
    }
    m_isRequesting = true;
    Ref<BackupCodeInputDialog> self(this);
    MessageDialog::Open(std::make_shared<MessageDialogData>(ReplaceQuestionText, std::nullopt, true), false, {}, {},
        [self](MessageDialog* question) {
            if (!self)
                return;
            // Cleared on either answer: a cancel leaves the dialog ready for another tap, and a
            // confirmation sets it again at once in SendTransfer.
            self->m_isRequesting = false;
            if (!question->IsCanceled())
                self->SendTransfer();
        });
}

void BackupCodeInputDialog::SendTransfer()
{
    m_isRequesting = true;
    Ref<BackupCodeInputDialog> self(this);
    Data::AccountAPI::RequestTransfer(
        backupId, password,
        [self](Net::PLResponse<Net::TransferResponse> const& response) {
            auto const& answer = response.Data();
            // Only an id the login can use replaces the stored one; otherwise
            // this device keeps the account it had.
            // (DB logs a refused id itself.)
            if (!answer)
                platform::Log::Warning("BackupCodeInputDialog: the transfer's answer has no record; the stored account is kept");
            bool const stored = answer && Data::DB::UpdateUserId(answer->UserId());
            MessageDialog::Open(std::make_shared<MessageDialogData>(stored ? CompletedText : FailedText), false, {}, {},
                [self, stored](MessageDialog*) {
                    if (!self)
                        return;
                    // Held until the message closes, so no second transfer starts beneath it. A
                    // failure leaves the dialog open with the typed text.
                    self->m_isRequesting = false;
                    if (stored)
                        self->Close(false);
                });
        },
        [self](Net::PLResponse<Net::TransferResponse> const&) {
            // The road's standard dialog reports it; the player may try again.
            if (self)
                self->m_isRequesting = false;
            return false;
        });
}

void BackupCodeInputDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BackupCodeInputDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel the references stay empty, which OnOpen and UpdateButton tolerate
        // through their null checks.
        if (!root)
            return;
        dialog.inputFieldId = TemplateBinding::Find<platform::ui::InputField>(root, Bind::InputFieldId);
        dialog.inputFieldPassword = TemplateBinding::Find<platform::ui::InputField>(root, Bind::InputFieldPassword);
        auto* self = &dialog;
        dialog.buttonReferenceAccount = TemplateBinding::OnClick(root, Bind::ButtonReferenceAccount, [self] { self->OnReferenceAccountButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}
