#pragma once

#include "platform/engine/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace Brenmar::Menu {

// The three tabs both ranking panels have (personal, in-group, group): one
// panel view with its selected button shown, the other tabs' unselected
// buttons shown to be tapped.
struct RaidRankingTabs {
    using Objects = std::array<platform::engine::SceneObject*, 3>;

    static std::int32_t Clamp(std::int32_t tabIndex);
    static void Show(std::int32_t tabIndex, Objects const& panels, Objects const& selected, Objects const& unselected);
    // The unselected buttons at `paths` under `root`, each tapping `tapped` with its tab (1 to 3).
    static Objects BindUnselected(platform::engine::SceneObject* root, std::array<std::string_view, 3> const& paths, std::function<void(std::int32_t)> tapped);
};

}
