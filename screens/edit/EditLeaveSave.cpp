/*
 * Runs a save callback and holds the leaving screen until a shared flag shows that it was
 * answered, whether by completion, by failure or by an exception.
 */
#include "screens/edit/EditLeaveSave.h"

#include "platform/core/Log.h"
#include "ui/MessageDialog.h"

#include <exception>
#include <memory>

namespace Brenmar::Menu {

platform::engine::Routine EditLeaveSave::Run(std::string who, std::string failedText, Save save, Action onReturnTitleError)
{
    // Shared with the callbacks, which may outlive this routine.
    auto done = std::make_shared<bool>(false);
    // Once an answer has set the flag, a later failure does nothing.
    auto failed = [done, onReturnTitleError] {
        if (*done)
            return;
        if (onReturnTitleError)
            onReturnTitleError();
        *done = true;
    };
    bool raised = false;
    try {
        save([done] { *done = true; }, failed);
    } catch (std::exception const& error) {
        platform::Log::Error(who + ": the change was not saved: " + error.what());
        raised = true;
    } catch (...) {
        platform::Log::Error(who + ": the change was not saved: an unknown error");
        raised = true;
    }
    if (raised) {
        failed();
        MessageDialog::Open(std::make_shared<MessageDialogData>(failedText), false, {}, {}, {});
    }
    // An answer given while save is still running ends the routine without waiting a frame.
    while (!*done)
        co_await platform::engine::NextFrame();
}

}
