#pragma once

#include <cstdint>

namespace Brenmar::Animation {

// Where a UI move's off-place position is computed from. The numbers are
// stored in configured data. Screen and canvas types work on the world
// position, parent types on the anchored position, LocalPosition on the
// local position with a configured place.
enum class MoveTypes : std::int32_t {
    ScreenTop = 0,
    ScreenBottom = 1,
    ScreenLeft = 2,
    ScreenRight = 3,
    ScreenBottomLeft = 4,
    ScreenTopLeft = 5,
    ScreenTopRight = 6,
    ScreenBottomRight = 7,
    CanvasTop = 8,
    CanvasBottom = 9,
    CanvasLeft = 10,
    CanvasRight = 11,
    ParentTop = 12,
    ParentBottom = 13,
    ParentLeft = 14,
    ParentRight = 15,
    LocalPosition = 16,
};

}
