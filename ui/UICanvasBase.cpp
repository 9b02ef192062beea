/*
 * Shows, hides and fades a canvas together with its group. Show and Hide reach both through
 * accessors that search on demand, so they also work before OnCreate has run. RunFade starts from
 * Show, sets the start values and then finishes inside the call or leaves that to a tween.
 */
#include "ui/UICanvasBase.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Brenmar::Menu {

using platform::engine::Vector3;

void UICanvasBase::OnCreate()
{
    Find();
}

void UICanvasBase::Find()
{
    // The flag records the search and not its success: a missing component is looked for once, and
    // one added later is not noticed.
    if (m_searched)
        return;
    m_searched = true;
    m_canvas = GetComponent<platform::ui::Canvas>();
    m_canvasGroup = GetComponent<platform::ui::CanvasGroup>();
}

platform::ui::Canvas* UICanvasBase::Canvas()
{
    Find();
    return m_canvas.Get();
}

platform::ui::CanvasGroup* UICanvasBase::CanvasGroup()
{
    Find();
    return m_canvasGroup.Get();
}

void UICanvasBase::Show()
{
    if (auto* canvas = Canvas())
        canvas->SetEnabled(true);
    if (auto* group = CanvasGroup())
        group->SetAlpha(1.0f);
}

void UICanvasBase::Hide()
{
    if (auto* canvas = Canvas())
        canvas->SetEnabled(false);
    if (auto* group = CanvasGroup())
        group->SetAlpha(0.0f);
}

void UICanvasBase::RunFade(bool in, float duration, platform::engine::TimeKind time, Scale scale, std::function<void()> onFinished)
{
    Show();
    auto* group = CanvasGroup();
    float const startAlpha = in ? 0.0f : 1.0f;
    float const endAlpha = in ? 1.0f : 0.0f;
    // Must follow Show, which sets the alpha to 1; otherwise a fade in would start fully visible.
    if (group)
        group->SetAlpha(startAlpha);
    auto& transform = GetTransform();
    if (scale == Scale::Pop)
        transform.SetLocalScale(in ? Vector3::Zero() : Vector3::One());

    platform::engine::Ref<UICanvasBase> self(this);
    // Hiding comes before `onFinished`, so the caller finds the canvas already disabled after a
    // fade out.
    auto finish = [self, in, onFinished = std::move(onFinished)] {
        if (!in) {
            if (auto* canvas = self.Get())
                canvas->Hide();
        }
        if (onFinished)
            onFinished();
    };
    if (duration <= 0.0f) {
        if (group)
            group->SetAlpha(endAlpha);
        if (scale == Scale::Pop)
            transform.SetLocalScale(in ? Vector3::One() : Vector3::Zero());
        finish();
        return;
    }

    // Without a group, a tween that changes nothing fills the duration, so `onFinished` still
    // comes after the same wait.
    platform::tween::TweenHandle alpha = group
        ? platform::tween::UiTweens::DOFade(*group, endAlpha, duration)
        : platform::tween::Tweens::To<float>([] { return 0.0f; }, [](float) { }, 1.0f, duration);
    if (scale == Scale::Keep) {
        alpha.SetUpdate(time).SetLink(*this).OnComplete(std::move(finish));
        return;
    }
    auto sequence = platform::tween::Tweens::Sequence();
    // Join runs the scale beside the alpha, so clock, link and completion are set once, on the
    // sequence.
    sequence.Append(alpha).Join(platform::tween::TransformTweens::DOScale(transform, in ? 1.0f : 0.0f, duration));
    sequence.SetUpdate(time).SetLink(*this).OnComplete(std::move(finish));
}

}
