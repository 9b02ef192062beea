/*
 * Keeps a box as centre and half sizes, which lets Intersects compare distances directly, and goes
 * through the corners to merge two boxes.
 */
#pragma once

#include "platform/engine/Vector3.h"

#include <algorithm>
#include <cmath>

namespace platform::physics {

// An axis-aligned box in world space: a centre and half sizes.
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;

    engine::Vector3 Min() const { return center - extents; }
    engine::Vector3 Max() const { return center + extents; }
    engine::Vector3 Size() const { return extents * 2.0f; }

    // Each part of `low` must not exceed that of `high`, or the extents turn negative. On one
    // axis, 2 and 6 give centre 4 and extent 2.
    static Bounds FromMinMax(engine::Vector3 low, engine::Vector3 high) { return { (low + high) * 0.5f, (high - low) * 0.5f }; }
    // The smallest bounds holding both.
    Bounds Encapsulate(Bounds const& other) const
    {
        engine::Vector3 const low = Min(), otherLow = other.Min(), high = Max(), otherHigh = other.Max();
        return FromMinMax({ std::min(low.x, otherLow.x), std::min(low.y, otherLow.y), std::min(low.z, otherLow.z) },
            { std::max(high.x, otherHigh.x), std::max(high.y, otherHigh.y), std::max(high.z, otherHigh.z) });
    }

    bool Intersects(Bounds const& other) const
    {
        // Touching counts as intersecting: centres 0 and 3 with extents 1 and 2 give 3 > 3, which
        // is false. One axis apart is enough to separate the boxes.
        auto apart = [](float c1, float e1, float c2, float e2) { return std::fabs(c1 - c2) > e1 + e2; };
        return !apart(center.x, extents.x, other.center.x, other.extents.x) && !apart(center.y, extents.y, other.center.y, other.extents.y)
            && !apart(center.z, extents.z, other.center.z, other.extents.z);
    }
};

}
