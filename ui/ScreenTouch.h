#pragma once

namespace Brenmar::Menu {

// "The screen is touched", as the rank-up dialog and the battle's opening
// effect read it: a touch has just ended on the screen this frame (over a
// UI element or not), i.e. a tap or the release of a held finger. A finger
// that is merely down does not count, so a touch held from before an
// effect ends acts when it is lifted.
class ScreenTouch {
public:
    static bool IsTouched();
};

}
