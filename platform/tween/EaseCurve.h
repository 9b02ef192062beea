#pragma once

#include "platform/tween/Forward.h"

namespace platform::tween {

// The easing curves: Evaluate maps the linear progress t in [0, 1] to the
// eased progress (0 at 0 and exactly 1 at 1; back and elastic curves leave
// [0, 1] in between). Computed in float, like the values they drive.
class EaseCurve {
public:
    // The ease of every tween that sets none (and of Ease::Unset).
    static constexpr Ease Default = Ease::OutQuad;

    static float Evaluate(Ease ease, float t);
    // False for numbers outside the enumeration (bad configured data).
    static bool IsKnown(Ease ease);
};

}
