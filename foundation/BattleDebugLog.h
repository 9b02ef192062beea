#pragma once

#include <string>

namespace Brenmar {

// What the log facade needs of the battle's debug panel (`BattleDebugMenu`,
// a scene singleton of the "Battle" scene, above this room): whether it is
// valid, and `UpdateTextLog`, which replaces the panel's log text. The battle
// registers its implementation in the engine's services.
class BattleDebugLog {
public:
    virtual ~BattleDebugLog() = default;
    virtual bool IsValid() const = 0;
    virtual void UpdateTextLog(std::string const& log) = 0;
};

}
