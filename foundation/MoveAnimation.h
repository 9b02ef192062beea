#pragma once

#include "foundation/MoveTypes.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Forward.h"

namespace Brenmar::Animation {

// The move part of a UI in/out animation. `movePos` is the off-place
// position (where an in-move starts, where an out-move ends), computed at run
// time except for LocalPosition; `initPos` is the resting position.
struct MoveAnimation {
    bool active { false };
    MoveTypes moveType { MoveTypes::ScreenTop };
    platform::engine::Vector3 movePos;
    platform::engine::Vector3 initPos;
    float duration { 1.0f };
    float delay { 0.0f };
    platform::tween::Ease easeType { platform::tween::Ease::Unset };

    // The defaults; `initPos` keeps its value.
    void Reset()
    {
        platform::engine::Vector3 const kept = initPos;
        *this = MoveAnimation();
        initPos = kept;
    }
};

}
