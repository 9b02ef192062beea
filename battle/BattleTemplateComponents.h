#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Battle {

// Registers the readers of the battle's effect components (and of an
// animator with its controller from the package), so the battle's
// templates can build them. Doing it again changes nothing.
class BattleTemplateComponents {
public:
    static void Register(platform::engine::Engine& engine);
};

}
