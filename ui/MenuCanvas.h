#pragma once

#include "ui/MenuTransition.h"
#include "ui/UICanvasBase.h"

#include <functional>

namespace Brenmar::Menu {

// A screen's canvas. Fade moves its alpha over 0.25 s on the tweening
// library's default clock (scaled time); None shows it at once, on the way
// out too, so a screen left with None stays visible under the next one.
class MenuCanvas : public UICanvasBase {
public:
    static constexpr float TranstionDuration = 0.25f;

    void Transtions(MenuTransition transition, std::function<void()> onFinished, bool menuIn);
    void MenuIn(MenuTransition transition, std::function<void()> onFinished) { Transtions(transition, std::move(onFinished), true); }
    void MenuOut(MenuTransition transition, std::function<void()> onFinished) { Transtions(transition, std::move(onFinished), false); }
};

}
