#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// One animated part of a result dialog: its transparency (a canvas group)
// and its running show animation (a sequence). The show fades the part in
// and runs the part's own count-ups beside or after the fade; it reports
// done when the sequence ends, whether it ran out or was completed.
class ResultUIParts {
public:
    // A part's show dies with it: its steps may call back into the part.
    virtual ~ResultUIParts();

    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::tween::SequenceHandle sequence;

    void SetTransparent();
    void Show(std::function<void()> onDone);
    // Jumps the running show to its end: final values drawn, inner callbacks run.
    void Complete();
    bool IsShowing() const { return sequence.IsPlaying(); }

    // The parts one after another: each shows, a touch that ends completes
    // the running one, the next starts `framesBetween` frames after the last
    // is done. The parts must outlive the routine (its owner's members).
    static platform::engine::Routine Run(std::vector<ResultUIParts*> parts, std::function<void()> onFinished, int framesBetween = 2);

    // An integer from `from` to `to` over `seconds`, drawn at each step
    // (and exactly `to` at the end).
    static platform::tween::TweenHandle CountUp(std::int32_t from, std::int32_t to, float seconds, std::function<void(std::int32_t)> draw);
    // A zero-length step of a sequence that calls `action` when reached.
    static platform::tween::TweenHandle Callback(std::function<void()> action);

protected:
    virtual float FadeSeconds() const { return 0.25f; }
    // Places the part's count-ups in `sequence`, after its fade.
    virtual void PlaceShow() { }
};

}
