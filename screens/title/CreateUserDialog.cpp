#include "screens/title/CreateUserDialog.h"

#include "data/DB.h"
#include "foundation/StringExtensions.h"
#include "net/UserEntryResponse.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"
#include "ui/UiBuilder.h"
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
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<CreateUserDialog>(e, frame, { 900.0f, 900.0f });
        auto* self = &dialog;
        UiBuilder::AddText(e, "TextTitle", frame.panel, { 860.0f, 100.0f }, { 0.0f, 380.0f }, "ユーザー登録");
        UiBuilder::AddText(e, "TextUserName", frame.panel, { 860.0f, 60.0f }, { 0.0f, 250.0f }, "ニックネーム");

        auto& field = UiBuilder::Centered(e, "InputUserName", frame.panel, { 760.0f, 110.0f }, { 0.0f, 150.0f }).Object();
        field.AddComponent<platform::ui::Image>();
        auto& input = field.AddComponent<platform::ui::InputField>();
        input.SetTextComponent(&UiBuilder::AddText(e, "Text", &field, { 740.0f, 110.0f }, {}));
        dialog.inputUserName = &input;

        UiBuilder::AddButton(e, "ButtonTerms", frame.panel, { 500.0f, 100.0f }, { 0.0f, 10.0f }, [self] { self->OnReadTeamOfService(); },
            "利用規約");

        auto& box = UiBuilder::Centered(e, "ToggleAgreementTerms", frame.panel, { 600.0f, 100.0f }, { 0.0f, -110.0f }).Object();
        box.AddComponent<platform::ui::Image>();
        auto& toggle = box.AddComponent<platform::ui::Toggle>();
        auto& check = UiBuilder::Centered(e, "Checkmark", &box, { 80.0f, 80.0f }, { -250.0f, 0.0f }).Object().AddComponent<platform::ui::Image>();
        check.SetRaycastTarget(false);
        toggle.SetCheckGraphic(&check);
        UiBuilder::AddText(e, "Text", &box, { 480.0f, 100.0f }, { 40.0f, 0.0f }, "利用規約に同意する");
        dialog.toggleAgreementTerms = &toggle;

        UiBuilder::AddButton(e, "ButtonCancel", frame.panel, { 360.0f, 120.0f }, { -200.0f, -330.0f },
            [self] { self->OnCancelButtonTapped(); }, "キャンセル");
        dialog.buttonOK = &UiBuilder::AddButton(e, "ButtonOK", frame.panel, { 360.0f, 120.0f }, { 200.0f, -330.0f },
            [self] { self->OnCreateUserButtonTapped(); }, "OK");
    });
}

}
