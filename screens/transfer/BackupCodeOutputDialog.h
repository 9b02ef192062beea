#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class BackupCodeOutputDialogData;

// The old device's side of an account transfer, opened from the other menu
// with `BackupCodeOutputDialog::Open()`: the player chooses a password of 8
// half-width letters and digits, the server issues a transfer id with its
// limit, and the confirm view shows id, password and limit for the player
// to note. Once issued, the issue button is gone for good.
class BackupCodeOutputDialog : public DialogBase<BackupCodeOutputDialog, BackupCodeOutputDialogData> {
public:
    static constexpr char const* ClassName = "BackupCodeOutputDialog";
    static constexpr char const* TemplatePath = "Menu/BackupCodeOutputDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view InputPanel = "BackupCodeOutputContents/InputPanel";
        static constexpr std::string_view InputFieldPassword = "BackupCodeOutputContents/InputPanel/InputFieldPassword";
        static constexpr std::string_view ConfirmPanel = "BackupCodeOutputContents/ConfirmPanel";
        static constexpr std::string_view TextTransferId = "BackupCodeOutputContents/ConfirmPanel/TextTransferId";
        static constexpr std::string_view TextPassward = "BackupCodeOutputContents/ConfirmPanel/TextPassward";
        static constexpr std::string_view TextDateLimit = "BackupCodeOutputContents/ConfirmPanel/TextDateLimit";
        static constexpr std::string_view ButtonCreateTransferId = "BackupCodeOutputContents/ButtonCreateTransferId";
        static constexpr std::string_view ButtonClose = "BackupCodeOutputContents/ButtonClose";
        static constexpr std::array All { InputPanel, InputFieldPassword, ConfirmPanel, TextTransferId, TextPassward, TextDateLimit,
            ButtonCreateTransferId, ButtonClose };
    };
    static constexpr char const* PasswordRuleText = "パスワードは半角英数字8文字で\n入力してください。";
    static constexpr char const* FailedText = "引き継ぎID発行に失敗しました。";

    platform::engine::Ref<platform::engine::SceneObject> goInputPanel;
    platform::engine::Ref<platform::engine::SceneObject> goConfirmPanel;
    platform::engine::Ref<platform::ui::InputField> inputFieldPassword;
    platform::engine::Ref<platform::ui::Text> textTransferId;
    platform::engine::Ref<platform::ui::Text> textPassward;
    platform::engine::Ref<platform::ui::Text> textDateLimit;
    platform::engine::Ref<platform::ui::Button> buttonCreateTransferId;
    std::string password;

    bool IsValidPassword() const;
    // The password fills the field's limit exactly (counted in characters).
    bool IsValidCharacterLimit() const;
    // At least one ASCII letter, and at least one ASCII digit.
    bool IsMatchAlphabet() const;
    bool IsMatchNumber() const;

    void OnOpen() override;
    void ShowInputPanel();
    void ShowConfirmPanel();
    // Bound to buttonCreateTransferId.
    void OnCreateTransferIdButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void UpdateButton();

    bool m_isRequesting { false };
};

class BackupCodeOutputDialogData : public DialogDataBase { };

}
