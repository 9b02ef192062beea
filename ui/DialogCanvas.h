#pragma once

#include "ui/DialogTransition.h"
#include "ui/UICanvasBase.h"

#include <functional>

namespace Brenmar::Menu {

// A dialog's canvas: Fade and FadeOpneOnly fade the alpha over 0.25 s
// (FadeOpneOnly vanishes at once on the way out), Pop fades and scales from
// nothing, None shows at once; on scaled or unscaled time as the dialog asks.
class DialogCanvas : public UICanvasBase {
public:
    static constexpr float TranstionDuration = 0.25f;

    void Transtions(DialogTransition transition, bool isUnscaledTime, std::function<void()> onFinished, bool menuIn);
    void DialogIn(DialogTransition transition, bool isUnscaledTime, std::function<void()> onFinished)
    {
        Transtions(transition, isUnscaledTime, std::move(onFinished), true);
    }
    void DialogOut(DialogTransition transition, bool isUnscaledTime, std::function<void()> onFinished)
    {
        Transtions(transition, isUnscaledTime, std::move(onFinished), false);
    }

    // The seconds a transition takes (0 for None and for FadeOpneOnly's way out).
    static float DurationOf(DialogTransition transition, bool menuIn);
};

}
