/*
 * Builds each UI tween from a getter and a setter on its target, then links it so that the
 * target's end also ends the tween. Fades are marked as well, which lets the runner count those in
 * flight.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform::tween {

TweenHandle UiTweens::DOFade(ui::CanvasGroup& target, float endAlpha, float duration)
{
    // The lambdas outlive this call and hold a bare pointer; the link below is what stops them
    // once the target is gone.
    ui::CanvasGroup* group = &target;
    return Tweens::To<float>([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, endAlpha, duration)
        .SetLink(target)
        .MarkFade();
}

TweenHandle UiTweens::DOFade(ui::Graphic& target, float endAlpha, float duration)
{
    ui::Graphic* graphic = &target;
    return Tweens::To<float>([graphic] { return graphic->GetColor().a; },
        [graphic](float alpha) {
            // Read afresh at each step, so a tint changed by other code during the fade survives;
            // a colour saved at the start would overwrite it.
            engine::Color color = graphic->GetColor();
            color.a = alpha;
            graphic->SetColor(color);
        },
        endAlpha, duration)
        .SetLink(target)
        .MarkFade();
}

TweenHandle UiTweens::DOAnchorPos(ui::RectTransform& target, engine::Vector2 endValue, float duration)
{
    ui::RectTransform* rect = &target;
    return Tweens::To<engine::Vector2>([rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vector2 position) { rect->SetAnchoredPosition(position); }, endValue, duration)
        .SetLink(target);
}

TweenHandle UiTweens::DOValue(ui::Slider& target, float endValue, float duration)
{
    ui::Slider* slider = &target;
    // An end beyond the range still takes the full duration.
    return Tweens::To<float>([slider] { return slider->Value(); }, [slider](float value) { slider->SetValue(value); }, endValue, duration)
        .SetLink(target);
}

TweenHandle UiTweens::DOFieldOfView(ui::Camera& target, float endDegrees, float duration)
{
    ui::Camera* camera = &target;
    return Tweens::To<float>([camera] { return camera->FieldOfView(); }, [camera](float degrees) { camera->SetFieldOfView(degrees); },
        endDegrees, duration)
        .SetLink(target);
}

}
