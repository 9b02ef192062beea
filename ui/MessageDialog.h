#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class MessageDialogData;

// The one general-purpose dialog: a message, an optional title, a positive
// button and an optional cancel button. The opener tells OK from cancel by
// IsCanceled in its closing callback. Transitions run on unscaled time, so
// it works while the battle is paused.
//
// Opening one (an ordinary dialog, closed by OK, cancel or a background tap):
//
//     MessageDialog::Open(std::make_shared<MessageDialog::DialogData>("通信に失敗しました"),
//         false, {}, {}, [](MessageDialog* dialog) { bool ok = !dialog->IsCanceled(); ... });
//
// DialogData(message, title, canCancel, strBtn, cancelStrBtn, enableBgClose):
// no title (or an empty one) hides the title bar; the positive label is
// strBtn, else "はい" with a cancel button and "閉じる" without; the cancel
// label is cancelStrBtn, else "いいえ"; an empty label (not none) stays
// empty. Opened with no data at all: empty message, no title, "閉じる", no
// cancel button, background close on.
class MessageDialog : public DialogBase<MessageDialog, MessageDialogData> {
public:
    static constexpr char const* ClassName = "MessageDialog";
    static constexpr char const* DefaultPositiveLabel = "閉じる";
    static constexpr char const* DefaultConfirmLabel = "はい";
    static constexpr char const* DefaultCancelLabel = "いいえ";
    // The dialog's panel in the package; the parts bound by name path in a copy of it.
    static constexpr char const* TemplatePath = "Menu/Dialogs/MessageDialog";
    struct Bind {
        static constexpr std::string_view Title = "Title";
        static constexpr std::string_view TextTitle = "Title/TextTitle";
        static constexpr std::string_view TextMessage = "TextMessage";
        static constexpr std::string_view ButtonPositive = "ButtonPositive";
        static constexpr std::string_view TextPositiveButton = "ButtonPositive/Text";
        static constexpr std::string_view ButtonCancel = "ButtonCancel";
        static constexpr std::string_view TextCancelButton = "ButtonCancel/Text";
        static constexpr std::array All { Title, TextTitle, TextMessage, ButtonPositive, TextPositiveButton, ButtonCancel, TextCancelButton };
    };

    platform::engine::Ref<platform::ui::Text> textMessage;
    platform::engine::Ref<platform::engine::SceneObject> goTitle;
    platform::engine::Ref<platform::ui::Text> textTitle;
    platform::engine::Ref<platform::ui::Text> textPositiveButton;
    platform::engine::Ref<platform::ui::Text> textCancelButton;
    platform::engine::Ref<platform::engine::SceneObject> goCancelButton;

    bool IsUnscaledTime() const override { return true; }
    void OnOpen() override;

    // Opens the notice that surplus cards became recycle points: the item's
    // name, "(+" the count, and the player's new total, all from the data
    // layer's RecyclePointSource.
    static void OpenCardToRecyclePointMessage(std::int32_t count);
    // The notice's text. Its size tag is closed at the end, so the text
    // layer never has to guess where an open tag stops.
    static std::string CardToRecyclePointMessage(std::string const& itemName, std::int32_t count, std::int64_t currentCount);

    // Registers the scene "MessageDialog".
    static void RegisterScene(platform::engine::Engine& engine);
};

class MessageDialogData : public DialogDataBase {
public:
    explicit MessageDialogData(std::string message, std::optional<std::string> title = std::nullopt, bool canCancel = false,
        std::optional<std::string> strBtn = std::nullopt, std::optional<std::string> cancelStrBtn = std::nullopt, bool enableBgClose = true)
        : Message(std::move(message))
        , Title(std::move(title))
        , CanCancel(canCancel)
        , StrBtn(std::move(strBtn))
        , CancelStrBtn(std::move(cancelStrBtn))
        , EnableBgClose(enableBgClose)
    {
    }

    std::string Message;
    std::optional<std::string> Title;
    bool CanCancel;
    std::optional<std::string> StrBtn;
    std::optional<std::string> CancelStrBtn;
    bool EnableBgClose;
};

}
