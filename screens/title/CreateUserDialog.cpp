#include "screens/title/CreateUserDialog.h"

#include "data/DB.h"
#include "foundation/StringExtensions.h"
#include "net/UserEntryResponse.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

namespace {

// A notice with the default button, closed by a background tap too.
void OpenNotice(char const* text, MessageDialog::Callback onClosed = {})
{
    MessageDialog::Open(std::make_shared<MessageDialogData>(text), false, {}, {}, std::move(onClosed));
}

}

void CreateUserDialog::OnOpen()
{
    userName.clear();
    isAgreedTerms = false;
    platform::engine::Ref<CreateUserDialog> self(this);
    if (auto* field = inputUserName.Get()) {
        field->SetTextWithoutNotify({});
        field->onValueChanged.AddListener([self](std::string const& text) {
            if (self)
                self->OnUserNameChanged(text);
        });
        field->onEndEdit.AddListener([self](std::string const& text) {
            if (self)
                self->OnUserNameEndEdit(text);
        });
    }
    if (auto* toggle = toggleAgreementTerms.Get()) {
        toggle->SetIsOnWithoutNotify(false);
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (self)
                self->OnAgreementTermsChanged(isOn);
        });
    }
    UpdateButtonOK();
}

void CreateUserDialog::OnUserNameChanged(std::string const& text)
{
    userName = text;
    UpdateButtonOK();
}

void CreateUserDialog::OnUserNameEndEdit(std::string const& text)
{
    auto limited = LimitNickname(text);
    // Setting the text raises the change listener, so the name and OK follow.
    if (limited != text && inputUserName)
        inputUserName->SetText(std::move(limited));
}

void CreateUserDialog::OnAgreementTermsChanged(bool isOn)
{
    MenuAudio::Tap();
    isAgreedTerms = isOn;
    UpdateButtonOK();
}

void CreateUserDialog::UpdateButtonOK()
{
    if (auto* button = buttonOK.Get())
        button->SetInteractable(IsButtonOKInteractable());
}

std::string CreateUserDialog::LimitNickname(std::string const& text)
{
    if (StringExtensions::Utf16Length(text) <= Data::DB::MaxUserNameLength)
        return text;
    // The first 10 units may end inside an emoji's pair; such a half would
    // reach the signed body as a broken character, so the emoji goes whole.
    return StringExtensions::FirstUtf16Units(text, Data::DB::MaxUserNameLength);
}

void CreateUserDialog::OnReadTeamOfService()
{
    MenuAudio::Tap();
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DB::UrlTermsOfService()));
}

void CreateUserDialog::OnCreateUserButtonTapped()
{
    // One registration per dialog: OK closes it, and a tap while it closes sends nothing.
    if (!IsOpened() || IsClosing() || !IsButtonOKInteractable())
        return;
    MenuAudio::Tap();
    // The callbacks hold the data, not the dialog: it has closed by the time they run.
    auto data = dialogData;
    // The dialog asks no age: every account is registered as the non-adult kind.
    Data::DB::OnRequestUserEntry(
        userName, false,
        [data](Net::UserEntryResponse const&) {
            OpenNotice(CreatedText, [data](MessageDialog*) {
                if (data && data->OnCreated)
                    data->OnCreated();
            });
        },
        [] { OpenNotice(FailedText); },
        [data] {
            if (data && data->OnError)
                data->OnError();
        });
    Close(false);
}

void CreateUserDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<CreateUserDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.inputUserName = TemplateBinding::Find<platform::ui::InputField>(root, Bind::InputUserName);
        dialog.toggleAgreementTerms = TemplateBinding::Find<platform::ui::Toggle>(root, Bind::ToggleAgreementTerms);
        auto* self = &dialog;
        dialog.buttonOK = TemplateBinding::OnClick(root, Bind::ButtonOK, [self] { self->OnCreateUserButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonTerms, [self] { self->OnReadTeamOfService(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
