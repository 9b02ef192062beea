/*
 * Opens the screens' dialogs for the battle and turns their close events into plain callbacks.
 * Each method hands its data to a dialog's Open and, on closing, reads the player's choice off the
 * dialog, so callers never touch the dialog type. An empty callback is skipped, as calling an
 * empty std::function would throw.
 */
#include "battle/BattleMenuDialogs.h"

#include "screens/result/BattleRaidResultDialog.h"

#include "screens/result/BattleOptionDialog.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/BattleScoreResultDialog.h"

namespace Brenmar::Battle {

void BattleMenuDialogs::OpenPause(std::function<void()> onOpened, std::function<void(bool)> onClosed)
{
    // The callbacks are moved into the lambdas, which keep them alive until the dialog opens or
    // closes.
    Menu::BattleOptionDialog::Open(
        nullptr, false, {},
        [onOpened = std::move(onOpened)](Menu::BattleOptionDialog*) {
            if (onOpened)
                onOpened();
        },
        [onClosed = std::move(onClosed)](Menu::BattleOptionDialog* dialog) {
            if (onClosed)
                onClosed(dialog->IsCanceled());
        });
}

void BattleMenuDialogs::OpenResult(std::shared_ptr<Menu::BattleResultDialogData> data, std::function<void(bool)> onClosed)
{
    Menu::BattleResultDialog::Open(std::move(data), false, {}, {}, [onClosed = std::move(onClosed)](Menu::BattleResultDialog* dialog) {
        // Read at closing time, when the player's choice is settled.
        if (onClosed)
            onClosed(dialog->IsShowScoreDialog);
    });
}

void BattleMenuDialogs::OpenScore(std::shared_ptr<Menu::BattleScoreResultDialogData> data, std::function<void()> onClosed)
{
    Menu::BattleScoreResultDialog::Open(std::move(data), false, {}, {}, [onClosed = std::move(onClosed)](Menu::BattleScoreResultDialog*) {
        if (onClosed)
            onClosed();
    });
}

void BattleMenuDialogs::OpenRaidResult(std::shared_ptr<Menu::BattleRaidResultDialogData> data, std::function<void()> onClosed)
{
    Menu::BattleRaidResultDialog::Open(std::move(data), false, {}, {}, [onClosed = std::move(onClosed)](Menu::BattleRaidResultDialog*) {
        if (onClosed)
            onClosed();
    });
}

}
