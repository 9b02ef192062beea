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

class BackupCodeInputDialogData;

// The new device's side of an account transfer, opened from the title: the
// transfer id and password noted on the old device. The server answers the
// account's user id, which replaces the stored one; the dialog then closes
// as confirmed so the title redraws its id line. A refusal shows the road's
// standard dialog and the dialog stays for another try.
class BackupCodeInputDialog : public DialogBase<BackupCodeInputDialog, BackupCodeInputDialogData> {
public:
    static constexpr char const* ClassName = "BackupCodeInputDialog";
    static constexpr char const* TemplatePath = "Menu/BackupCodeInputDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view InputFieldId = "BackupCodeInputContents/InputFieldId";
        static constexpr std::string_view InputFieldPassword = "BackupCodeInputContents/InputFieldPassword";
        static constexpr std::string_view ButtonReferenceAccount = "BackupCodeInputContents/ButtonReferenceAccount";
        static constexpr std::string_view ButtonClose = "BackupCodeInputContents/ButtonClose";
        static constexpr std::array All { InputFieldId, InputFieldPassword, ButtonReferenceAccount, ButtonClose };
    };
    static constexpr char const* CompletedText = "引き継ぎが完了しました。";
    // An answer whose user id the login could not use: the stored account stays.
    static constexpr char const* FailedText = "引き継ぎに失敗しました。";
    // Asked first when this device already holds an account, which it cannot reach again afterwards.
    static constexpr char const* ReplaceQuestionText = "現在のアカウントは引き継いだアカウントに置き換わります。";

    platform::engine::Ref<platform::ui::InputField> inputFieldId;
    platform::engine::Ref<platform::ui::InputField> inputFieldPassword;
    platform::engine::Ref<platform::ui::Button> buttonReferenceAccount;
    std::string backupId;
    std::string password;

    bool IsValidBackupId() const { return !backupId.empty(); }
    bool IsValidPassword() const { return !password.empty(); }

    void OnOpen() override;
    // Bound to buttonReferenceAccount.
    void OnReferenceAccountButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void UpdateButton();
    void SendTransfer();

    // One transfer at a time: set from the tap until its answer is handled.
    bool m_isRequesting { false };
};

class BackupCodeInputDialogData : public DialogDataBase { };

}
