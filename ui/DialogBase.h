#pragma once

#include "platform/core/Log.h"
#include "ui/DialogCore.h"
#include "ui/DialogDataBase.h"
#include "ui/MenuController.h"

#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Menu {

// Base of every dialog: TDialog is the dialog class itself, TDialogData its
// data record (derived from DialogDataBase). A dialog lives in a scene named
// like its class: every dialog class carries that name as `ClassName` and
// registers its scene's builder.
//
// Opening a dialog (the whole API callers need):
//
//     MessageDialog::Open(std::make_shared<MessageDialog::DialogData>("本文"),
//         false, {}, {}, [](MessageDialog* dialog) { if (!dialog->IsCanceled()) ...; });
//
// Every argument may be left out: no data (the dialog shows its defaults),
// an ordinary dialog (not alert), no callbacks. `onOpen` runs after the
// dialog has filled itself (OnOpen), `onOpened` once it is fully shown,
// `onClosed` after its out transition (never after a force close, nor when
// the dialog marked its close a fatal error). With `waitOnCloseCompleted`
// the dialog's own OnCloseWaitCompleted decides when the close goes on.
template<typename TDialog, typename TDialogData>
class DialogBase : public DialogCore {
public:
    using DialogData = TDialogData;
    using Callback = std::function<void(TDialog*)>;

    Callback onClosed;
    // The data the dialog was opened with; may be null.
    std::shared_ptr<TDialogData> dialogData;

    static void Open(std::shared_ptr<TDialogData> dialogData = nullptr, bool isAlert = false, Callback onOpen = {}, Callback onOpened = {},
        Callback onClosed = {}, bool waitOnCloseCompleted = false)
    {
        auto* controller = MenuController::Instance();
        if (!controller) {
            platform::Log::Error(std::string("DialogBase: no screen stack to open '") + TDialog::ClassName + "' on");
            return;
        }
        controller->template OpenDialog<TDialog, TDialogData>(
            TDialog::ClassName, isAlert,
            [dialogData = std::move(dialogData), onClosed = std::move(onClosed), waitOnCloseCompleted](TDialog* dialog) {
                dialog->waitOnCloseCompleted = waitOnCloseCompleted;
                dialog->onClosed = onClosed;
                dialog->dialogData = dialogData;
                dialog->DisableOwnCanvas();
            },
            [onOpen = std::move(onOpen)](TDialog* dialog) {
                platform::engine::Ref<TDialog> alive(dialog);
                dialog->OnOpen();
                if (alive && onOpen)
                    onOpen(dialog);
            },
            [onOpened = std::move(onOpened)](TDialog* dialog) {
                platform::engine::Ref<TDialog> alive(dialog);
                dialog->OnOpened();
                if (alive && onOpened)
                    onOpened(dialog);
            });
    }

protected:
    void NotifyClosed() override
    {
        // Taken out first: the handler may open this dialog class again.
        auto callback = std::move(onClosed);
        onClosed = nullptr;
        if (callback)
            callback(static_cast<TDialog*>(this));
    }
};

}
