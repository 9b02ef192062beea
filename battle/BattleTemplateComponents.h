#pragma once

#include "platform/engine/Forward.h"

#include <string>
#include <string_view>
#include <vector>

namespace boost::json {
class object;
}

namespace Brenmar::Battle {

// Registers the readers of the battle's effect components (and of an
// animator with its controller from the package), so the battle's
// templates can build them. Doing it again changes nothing.
class BattleTemplateComponents {
public:
    static void Register(platform::engine::Engine& engine);
    // The texts of the array field `key` (object paths); entries that are not texts are left out.
    static std::vector<std::string> Paths(boost::json::object const& fields, std::string_view key);
};

}
