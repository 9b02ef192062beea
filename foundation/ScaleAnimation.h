#pragma once

#include "platform/engine/Vector3.h"
#include "platform/tween/Forward.h"

namespace Brenmar::Animation {

// The scale part of a UI in/out animation: the element's local scale.
struct ScaleAnimation {
    bool active { false };
    platform::engine::Vector3 startScale;
    platform::engine::Vector3 endScale;
    float duration { 1.0f };
    float delay { 0.0f };
    platform::tween::Ease easeType { platform::tween::Ease::Unset };

    void Reset() { *this = ScaleAnimation(); }
};

}
