#pragma once

#include "screens/title/TitleMenu.h"

namespace Brenmar::Menu {

// The title's account transfer: the input dialog, reporting a confirmed
// close (a transfer that stored its new user id) as true.
class BackupCodeInputDialogOpener : public BackupCodeInput {
public:
    void Open(std::function<void(bool transferred)> onClosed) override;
};

}
