#pragma once

#include "platform/tween/Forward.h"

namespace Brenmar::Animation {

// The fade part of a UI in/out animation: the canvas group's alpha.
struct FadeAnimation {
    bool active { false };
    float startAlpha { 0.0f };
    float endAlpha { 0.0f };
    float duration { 1.0f };
    float delay { 0.0f };
    platform::tween::Ease easeType { platform::tween::Ease::Unset };

    void Reset() { *this = FadeAnimation(); }
};

}
