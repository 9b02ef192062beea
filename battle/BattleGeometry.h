#pragma once

#include "platform/engine/Vector3.h"

namespace Brenmar::Battle {

// Where the battle field's parts stand (world units; the camera looks along
// +z). Enemies come from the enemy root towards −z and stop in the area of
// their kind; the hero's zone surrounds the camera, so every shot aimed at
// the camera (± 0.25 sideways, ± 0.5 up) ends in it.
struct BattleGeometry {
    // The plane where defence effects are placed lies in front of the camera.
    static constexpr float DefencePlaneZ = -4.5f;
    static constexpr float SwordReach = 5.0f;
    static constexpr float FieldReach = 10.0f;

    static constexpr platform::engine::Vector3 CameraRootPosition { 0.0f, 1.0f, -6.0f };
    static constexpr platform::engine::Vector3 EnemyRootPosition { 0.0f, 0.0f, 3.0f };
    static constexpr platform::engine::Vector3 EnemyMoveTargetPosition { 0.0f, 0.0f, DefencePlaneZ };

    // Where the waves come in, behind the back area: left, middle (the boss's), right.
    static constexpr platform::engine::Vector3 PopAreaPositions[3] { { -2.0f, 0.0f, 6.0f }, { 0.0f, 0.0f, 6.0f }, { 2.0f, 0.0f, 6.0f } };

    struct Box {
        platform::engine::Vector3 center;
        platform::engine::Vector3 size;
    };
    static constexpr Box FrontArea { { 0.0f, 1.0f, -3.0f }, { 3.0f, 2.0f, 3.0f } };
    static constexpr Box CenterArea { { 0.0f, 1.0f, 0.0f }, { 6.0f, 2.0f, 3.0f } };
    static constexpr Box BackArea { { 0.0f, 1.0f, 2.5f }, { 4.0f, 2.0f, 2.0f } };
    static constexpr Box WardaneArea { CameraRootPosition, { 1.0f, 1.5f, 1.0f } };
    static constexpr char const* WardaneAreaTag = "BattleWardaneArea";
};

}
