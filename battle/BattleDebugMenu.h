#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <string>

namespace Brenmar::Battle {

// The battle scene's debug label, where the log facade's battle lines go.
class BattleDebugMenu : public Pellorin::SingletonSceneBehaviour<BattleDebugMenu> {
public:
    platform::engine::Ref<platform::ui::Text> textLog;

    // Replaces the label's text; nothing without a label.
    void UpdateTextLog(std::string const& log);
};

}
