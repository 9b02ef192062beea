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

class AppliStorePromptDialogData;

// Shown when the server no longer accepts this version of the application:
// the message and one button that opens the store page. Nothing closes it
// (its buttons, the background, a force close of the dialogs, the back
// button): the game cannot go on with this version.
class AppliStorePromptDialog : public DialogBase<AppliStorePromptDialog, AppliStorePromptDialogData> {
public:
    static constexpr char const* ClassName = "AppliStorePromptDialog";
    // The panel's contents in the application package.
    static constexpr char const* TemplatePath = "Menu/AppliStorePromptDialog";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view TextMessage = "PromptContents/TextMessage";
        static constexpr std::string_view ButtonOpenAppStore = "PromptContents/ButtonOpenAppStore";
        static constexpr std::array All { TextMessage, ButtonOpenAppStore };
    };

    platform::engine::Ref<platform::ui::Text> textMessage;

    void OnOpen() override;
    // A force close (a logout, a return to the title) leaves the prompt where it is.
    void OnForceClose() override;
    // Bound to the store button: each tap opens the store page again.
    void OnOpenAppStoreButtonTapped();

    static void RegisterScene(platform::engine::Engine& engine);
};

class AppliStorePromptDialogData : public DialogDataBase {
public:
    explicit AppliStorePromptDialogData(std::string message)
        : Message(std::move(message))
    {
    }

    std::string Message;
};

}
