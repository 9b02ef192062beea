/*
 * Runs the show animation shared by the result dialogs' parts. Show builds a fresh sequence, fade
 * first, then lets the subclass add its steps through PlaceShow, and Run plays a list of parts in
 * turn by waiting on each Show's callback.
 */
#include "screens/result/ResultUIParts.h"

#include "foundation/inhouse/TouchUtil.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace Brenmar::Menu {

ResultUIParts::~ResultUIParts() { sequence.Kill(); }

void ResultUIParts::SetTransparent()
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0.0f);
}

void ResultUIParts::Show(std::function<void()> onDone)
{
    // A repeated Show drops the earlier run first, so two sequences never drive the same part.
    sequence.Kill();
    sequence = platform::tween::Tweens::Sequence();
    if (auto* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        sequence.Append(platform::tween::UiTweens::DOFade(*group, 1.0f, FadeSeconds()));
    } else {
        // Keeps the timing of the later steps the same for a part without a canvas group.
        sequence.AppendInterval(FadeSeconds());
    }
    PlaceShow();
    sequence.OnComplete(std::move(onDone));
}

void ResultUIParts::Complete() { sequence.Complete(); }

platform::engine::Routine ResultUIParts::Run(std::vector<ResultUIParts*> parts, std::function<void()> onFinished, int framesBetween)
{
    for (std::size_t index = 0; index < parts.size(); ++index) {
        bool done = false;
        // `done` lives in the routine's frame, so the reference holds across the waits below.
        parts[index]->Show([&done] { done = true; });
        while (!done) {
            co_await platform::engine::NextFrame();
            // `done` is tested again because the sequence may have ended during the frame just
            // waited.
            if (!done && Pellorin::TouchUtil::IsTouchScreen())
                parts[index]->Complete();
        }
        // No pause follows the last part, so `onFinished` runs as soon as that one is done.
        if (index + 1 < parts.size())
            co_await platform::engine::WaitFrames(framesBetween);
    }
    if (onFinished)
        onFinished();
}

platform::tween::TweenHandle ResultUIParts::CountUp(std::int32_t from, std::int32_t to, float seconds, std::function<void(std::int32_t)> draw)
{
    return platform::tween::Tweens::To<std::int32_t>([from] { return from; }, std::move(draw), to, seconds);
}

platform::tween::TweenHandle ResultUIParts::Callback(std::function<void()> action)
{
    // The tween changes nothing; its completion carries the action, so completing the sequence
    // early reaches it too.
    return platform::tween::Tweens::To<float>([] { return 0.0f; }, [](float) { }, 0.0f, 0.0f).OnComplete(std::move(action));
}

}
