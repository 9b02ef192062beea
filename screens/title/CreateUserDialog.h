#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class CreateUserDialogData;

// The first run's registration: a nickname, the consent to the terms, and OK,
// which sends the registration and closes the dialog (not cancelled). The
// outcome reaches the opener through the data's callbacks, which outlive the
// dialog: OnCreated once the success message has been closed, OnError when
// the request itself failed (the road's standard dialog shows it too).
class CreateUserDialog : public DialogBase<CreateUserDialog, CreateUserDialogData> {
public:
    static constexpr char const* ClassName = "CreateUserDialog";
    static constexpr char const* TemplatePath = "Menu/CreateUserDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view InputUserName = "CreateUserContents/InputUserName";
        static constexpr std::string_view ToggleAgreementTerms = "CreateUserContents/ToggleAgreementTerms";
        static constexpr std::string_view ButtonOK = "CreateUserContents/ButtonOK";
        static constexpr std::string_view ButtonTerms = "CreateUserContents/ButtonTerms";
        static constexpr std::string_view ButtonCancel = "CreateUserContents/ButtonCancel";
        static constexpr std::array All { InputUserName, ToggleAgreementTerms, ButtonOK, ButtonTerms, ButtonCancel };
    };
    static constexpr char const* CreatedText = "登録が完了しました。";
    static constexpr char const* FailedText = "登録に失敗しました。";

    platform::engine::Ref<platform::ui::InputField> inputUserName;
    platform::engine::Ref<platform::ui::Toggle> toggleAgreementTerms;
    platform::engine::Ref<platform::ui::Button> buttonOK;
    std::string userName;
    bool isAgreedTerms { false };

    bool IsButtonOKInteractable() const { return !userName.empty() && isAgreedTerms; }

    void OnOpen() override;
    // Bound to buttonOK.
    void OnCreateUserButtonTapped();
    // Bound to the terms button: the terms page in the web view dialog.
    void OnReadTeamOfService();

    // A nickname as it stands once editing ends: within the name limit in
    // UTF-16 units, cut only between characters.
    static std::string LimitNickname(std::string const& text);

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void OnUserNameChanged(std::string const& text);
    void OnUserNameEndEdit(std::string const& text);
    void OnAgreementTermsChanged(bool isOn);
    void UpdateButtonOK();
};

class CreateUserDialogData : public DialogDataBase {
public:
    CreateUserDialogData(std::function<void()> onCreated, std::function<void()> onError)
        : OnCreated(std::move(onCreated))
        , OnError(std::move(onError))
    {
    }

    std::function<void()> OnCreated;
    std::function<void()> OnError;
};

}
