/*
 * Turns a dialog's transition kind into a fade, with or without scaling, and picks its length and
 * clock; RunFade does the animation.
 */
#include "ui/DialogCanvas.h"

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

float DialogCanvas::DurationOf(DialogTransition transition, bool menuIn)
{
    switch (transition) {
    case DialogTransition::Fade:
    case DialogTransition::Pop:
        return TranstionDuration;
    case DialogTransition::FadeOpneOnly:
        return menuIn ? TranstionDuration : 0.0f;
    case DialogTransition::None:
        break;
    }
    return 0.0f;
}

void DialogCanvas::Transtions(DialogTransition transition, bool isUnscaledTime, std::function<void()> onFinished, bool menuIn)
{
    auto const time = isUnscaledTime ? platform::engine::TimeKind::Unscaled : platform::engine::TimeKind::Scaled;
    switch (transition) {
    case DialogTransition::Fade:
    case DialogTransition::FadeOpneOnly:
        RunFade(menuIn, DurationOf(transition, menuIn), time, Scale::Keep, std::move(onFinished));
        return;
    case DialogTransition::Pop:
        RunFade(menuIn, DurationOf(transition, menuIn), time, Scale::Pop, std::move(onFinished));
        return;
    // Shows the canvas in either direction, so on the way out it stays visible until the caller
    // removes the object. The callback runs before this function returns.
    case DialogTransition::None:
        Show();
        break;
    }
    if (onFinished)
        onFinished();
}

}
