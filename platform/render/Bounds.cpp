/*
 * Grows a box by merging corners, then turns the result back into centre and half size.
 */
#include "platform/render/Bounds.h"

#include <algorithm>

namespace platform::render {

void Bounds::Encapsulate(Bounds const& other)
{
    // All four corners are read before center changes, because Min and Max are computed from
    // center and extents.
    engine::Vector3 const low = Min();
    engine::Vector3 const high = Max();
    engine::Vector3 const otherLow = other.Min();
    engine::Vector3 const otherHigh = other.Max();
    engine::Vector3 const newLow { std::min(low.x, otherLow.x), std::min(low.y, otherLow.y), std::min(low.z, otherLow.z) };
    engine::Vector3 const newHigh { std::max(high.x, otherHigh.x), std::max(high.y, otherHigh.y), std::max(high.z, otherHigh.z) };
    center = (newLow + newHigh) * 0.5f;
    extents = (newHigh - newLow) * 0.5f;
}

}
