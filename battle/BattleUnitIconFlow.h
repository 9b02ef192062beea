#pragma once

#include "battle/BattlePartyInfo.h"
#include "platform/engine/Forward.h"

#include <memory>

namespace Brenmar::Battle {

// One party member's icon on the battle screen, as the battle manager
// drives it: made once per member under the icon root, and told when the
// dice give unit skills back. Until the icons are built this plain maker
// makes none, so the party shows no icons.
class BattleUnitIconFlow {
public:
    class Icon {
    public:
        virtual ~Icon() = default;
        virtual void OnRecoverySkillCount(int count) = 0;
    };

    virtual ~BattleUnitIconFlow() = default;
    virtual std::shared_ptr<Icon> CreateIcon(platform::engine::SceneObject*, BattlePartyInfo const&) { return nullptr; }
};

}
