/*
 * Answers for the battle's dialogs when no others are installed. Each opener logs a warning and
 * calls onClosed before it returns, so callers must be ready for the answer during the call
 * itself; an empty callback is skipped.
 */
#include "battle/BattleResultDialogs.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Battle {

// The opened callback is not used. True means cancelled, which lets the battle go on instead of
// retiring.
void BattleResultDialogs::OpenPause(std::function<void()>, std::function<void(bool)> onClosed)
{
    platform::Log::Warning("BattleResultDialogs: no pause dialog in this build; the battle goes on");
    if (onClosed)
        onClosed(true);
}

// False keeps the score breakdown from following.
void BattleResultDialogs::OpenResult(std::shared_ptr<Menu::BattleResultDialogData>, std::function<void(bool)> onClosed)
{
    platform::Log::Warning("BattleResultDialogs: no result dialog in this build");
    if (onClosed)
        onClosed(false);
}

void BattleResultDialogs::OpenScore(std::shared_ptr<Menu::BattleScoreResultDialogData>, std::function<void()> onClosed)
{
    platform::Log::Warning("BattleResultDialogs: no score dialog in this build");
    if (onClosed)
        onClosed();
}

void BattleResultDialogs::OpenRaidResult(std::shared_ptr<Menu::BattleRaidResultDialogData>, std::function<void()> onClosed)
{
    platform::Log::Warning("BattleResultDialogs: no raid result dialog in this build");
    if (onClosed)
        onClosed();
}

BattleResultDialogs& BattleResultDialogs::Current()
{
    return platform::engine::InstalledOrNone<BattleResultDialogs>();
}

}
