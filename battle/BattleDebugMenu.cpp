/*
 * Shows the log text on a UI label if one is set.
 */
#include "battle/BattleDebugMenu.h"

#include "platform/ui/Text.h"

namespace Brenmar::Battle {

void BattleDebugMenu::UpdateTextLog(std::string const& log)
{
    if (auto* text = textLog.Get())
        text->SetText(log);
}

}
