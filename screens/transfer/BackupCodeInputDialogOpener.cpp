/*
 * Opens the input dialog without data and, when it closes, reports true to the title unless it was
 * cancelled.
 */
#include "screens/transfer/BackupCodeInputDialogOpener.h"

#include "screens/transfer/BackupCodeInputDialog.h"

namespace Brenmar::Menu {

void BackupCodeInputDialogOpener::Open(std::function<void(bool transferred)> onClosed)
{
    BackupCodeInputDialog::Open(nullptr, false, {}, {}, [onClosed = std::move(onClosed)](BackupCodeInputDialog* dialog) {
        if (onClosed)
            onClosed(!dialog->IsCanceled());
    });
}

}
