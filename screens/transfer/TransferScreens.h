#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the account transfer: both dialogs' scenes
// registered and the title's way into the input dialog installed. The other
// menu opens the output dialog itself (`BackupCodeOutputDialog::Open()`).
class TransferScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}
