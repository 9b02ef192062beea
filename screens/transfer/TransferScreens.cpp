/*
 * Registers the scenes of both transfer dialogs with the engine and adds
 * BackupCodeInputDialogOpener to its services under the type BackupCodeInput.
 */
#include "screens/transfer/TransferScreens.h"

#include "platform/engine/Engine.h"
#include "screens/transfer/BackupCodeInputDialog.h"
#include "screens/transfer/BackupCodeInputDialogOpener.h"
#include "screens/transfer/BackupCodeOutputDialog.h"

namespace Brenmar::Menu {

void TransferScreens::Register(platform::engine::Engine& engine)
{
    BackupCodeInputDialog::RegisterScene(engine);
    BackupCodeOutputDialog::RegisterScene(engine);
    engine.Services().Emplace<BackupCodeInput, BackupCodeInputDialogOpener>();
}

}
