#pragma once

#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/Forward.h"

#include <memory>
#include <string_view>

namespace Brenmar::Menu {

// What the first scene needs of the shared screen parts: their templates and
// dialog scene registered, and their implementations of the lower rooms'
// seams installed (the header and footer for the show order and the
// records' redraws, the reward lists' detail views).
class ScreenParts {
public:
    static constexpr char const* OpeningEffectPath = "Menu/Vfx_BattleOp";

    static void Register(platform::engine::Engine& engine);
    // A template of the application package (with the game's component
    // readers registered), or null with a log line naming the path.
    static std::shared_ptr<platform::assets::ObjectTemplate const> PackageTemplate(platform::engine::Engine& engine, std::string_view path);
};

}
