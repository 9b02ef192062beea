#pragma once

#include "platform/engine/Layer.h"

#include <cstdint>
#include <initializer_list>

namespace platform::physics {

// A set of layers, one bit per layer.
struct LayerMask {
    std::uint32_t bits { 0 };

    static constexpr LayerMask All() { return { 0xFFFF'FFFFu }; }
    // What casts look at unless told otherwise: every layer but IgnoreRaycast.
    static constexpr LayerMask DefaultCastLayers() { return { ~Bit(engine::Layer::IgnoreRaycast) }; }
    static constexpr LayerMask Of(std::initializer_list<engine::Layer> layers)
    {
        LayerMask mask;
        for (engine::Layer layer : layers)
            mask.bits |= Bit(layer);
        return mask;
    }

    constexpr bool Contains(engine::Layer layer) const { return (bits & Bit(layer)) != 0; }
    constexpr bool operator==(LayerMask const&) const = default;

private:
    static constexpr std::uint32_t Bit(engine::Layer layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
};

}
