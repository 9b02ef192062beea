/*
 * Turns a screen transition into a canvas change: Fade hands the callback to RunFade, while None
 * shows the canvas and calls back before returning.
 */
#include "ui/MenuCanvas.h"

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

void MenuCanvas::Transtions(MenuTransition transition, std::function<void()> onFinished, bool menuIn)
{
    switch (transition) {
    case MenuTransition::Fade:
        RunFade(menuIn, TranstionDuration, platform::engine::TimeKind::Scaled, Scale::Keep, std::move(onFinished));
        return;
    case MenuTransition::None:
        Show();
        break;
    }
    if (onFinished)
        onFinished();
}

}
