#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>

namespace Brenmar::Menu {

// A canvas with its canvas group, both on the component's own object (found
// when it is created, or on first use). Show enables the canvas at full
// alpha, Hide disables it at alpha 0. A missing canvas or group is skipped.
class UICanvasBase : public platform::engine::Component {
public:
    platform::ui::Canvas* Canvas();
    platform::ui::CanvasGroup* CanvasGroup();

    void Show();
    void Hide();

protected:
    void OnCreate() override;

    enum class Scale {
        Keep,
        Pop, // scales with the alpha, from 0 in and to 0 out
    };
    // Shows the canvas, moves the group's alpha from 0 to 1 (in) or 1 to 0
    // (out) over `duration` on the given clock, hides the canvas at the end
    // of an out fade, then calls `onFinished`. A duration of 0 or less ends
    // at once, inside the call. The tween dies with this object (without
    // `onFinished`), so callers that wait must watch the object too.
    void RunFade(bool in, float duration, platform::engine::TimeKind time, Scale scale, std::function<void()> onFinished);

private:
    void Find();

    platform::engine::Ref<platform::ui::Canvas> m_canvas;
    platform::engine::Ref<platform::ui::CanvasGroup> m_canvasGroup;
    bool m_searched { false };
};

}
