#pragma once

#include "platform/engine/Vector3.h"

namespace platform::render {

// An axis-aligned box: a centre and half its size on each axis. The default
// is the empty box at the origin.
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;

    engine::Vector3 Size() const { return extents * 2.0f; }
    engine::Vector3 Min() const { return center - extents; }
    engine::Vector3 Max() const { return center + extents; }
    // Grows to hold `other` too (the empty box at the origin counts as the
    // point at the origin).
    void Encapsulate(Bounds const& other);
    bool operator==(Bounds const&) const = default;
};

}
