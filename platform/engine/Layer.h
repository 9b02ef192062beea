#pragma once

#include <cstdint>

namespace platform::engine {

// The layer of a scene object, 0 to 31; sphere casts filter objects by a mask
// of layers. The engine names the two layers the game relies on; the others
// are plain numbers (static_cast<Layer>(n)).
enum class Layer : std::uint8_t {
    Default = 0,
    // Casts with the default mask pass through objects on this layer.
    IgnoreRaycast = 2,
};

inline constexpr int LayerCount = 32;

}
