#pragma once

#include "platform/engine/Vector3.h"

namespace platform::engine {

// A half-line: an origin and a direction (not necessarily of unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}
