/*
 * Drives the player's HP bar, its damage flash and the HP number, and tints the gauges by
 * condition. A hit without a callback retargets a kept PlayerHpGaugeTween, while a hit with one,
 * or a recovery, builds a one-off sequence stored in `sequence`. Both kinds write the same
 * sliders, so a new animation first finishes whatever either kind left running. The flash's
 * fade-out lives outside the sequence, in shared state that the flash's completion callback and
 * the next hit both reach.
 */
#include "battle/PlayerConditionList.h"
#include "battle/PlayerController.h"
#include "battle/PlayerHpGaugeTween.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Brenmar::Battle {

using platform::engine::Color;
using platform::engine::TimeKind;
using platform::tween::Tweens;
using platform::tween::UiTweens;

namespace {

void SetAlpha(platform::ui::Image& image, float alpha)
{
    auto color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

// The flash's alpha; not a screen fade, which the driver would wait for.
platform::tween::TweenHandle FadeFlash(platform::ui::Image& image, float alpha, float seconds)
{
    // Both lambdas go through this Ref and test it, so a step taken after the image is gone reads
    // 0 and writes nothing.
    platform::engine::Ref<platform::ui::Image> target(&image);
    return Tweens::To<float>([target] { return target ? target->GetColor().a : 0.0f; },
        [target](float now) {
            if (auto* flash = target.Get())
                SetAlpha(*flash, now);
        },
        alpha, seconds)
        .SetLink(image);
}

}

void PlayerController::UIHp::Setup(std::int32_t hp, std::int32_t maxHp)
{
    for (auto* slider : { sliderSerial.Get(), sliderDiff.Get() }) {
        if (!slider)
            continue;
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(maxHp));
        slider->SetValue(static_cast<float>(hp));
    }
    PlayerHpCountTween::Show(textPlayerHp.Get(), hp, maxHp);
    if (auto* damping = imageDamping.Get())
        SetAlpha(*damping, 0.0f);
}

PlayerController::UIHp::~UIHp()
{
    // The kept tween sleeps between hits, where it never sees the bar go.
    if (m_gauge)
        m_gauge->Kill();
    if (m_count)
        m_count->Kill();
}

void PlayerController::UIHp::PlayDamageAnimation(std::int32_t value, std::function<void()> onCompleted)
{
    // A running animation ends first, so its callback (a revival) is never lost.
    m_dampingFadeOut->held = true;
    // Completing this can run the flash's OnComplete below, which would start a fade-out under the
    // new hit; `held` is true here and blocks it.
    sequence.Complete();
    if (m_gauge)
        m_gauge->CompleteMove(true);
    m_dampingFadeOut->held = false;
    m_dampingFadeOut->tween.Kill();
    if (m_gauge)
        m_gauge->StopFadeOut();
    // When IsSet is false nothing is animated, but the callback still runs, at once, so whatever
    // waits on it goes on.
    if (!IsSet()) {
        if (onCompleted)
            onCompleted();
        return;
    }
    // A hit with nothing to run at its end moves the kept tween; one with a
    // callback keeps a sequence of its own, so the callback runs in its place
    // among the frame's tweens.
    if (!onCompleted) {
        if (!m_gauge || !m_gauge->Moves(*sliderSerial, *sliderDiff, *imageDamping)) {
            // One on other parts (the bar was bound again) is let go of first.
            if (m_gauge)
                m_gauge->Kill();
            m_gauge = PlayerHpGaugeTween::Make(*sliderSerial, *sliderDiff, *imageDamping, TweenDuration);
        }
        m_gauge->MoveTo(static_cast<float>(value));
        return;
    }
    // Each bar moves by its own tween.
    auto damage = Tweens::Sequence();
    // For a hit from 80 to 50, sliderSerial reaches 50 after TweenDuration and sliderDiff after
    // twice that, so the lost part stays visible between them.
    damage.Append(UiTweens::DOValue(*sliderSerial, static_cast<float>(value), TweenDuration));
    damage.Join(UiTweens::DOValue(*sliderDiff, static_cast<float>(value), TweenDuration * 2.0f));
    platform::engine::Ref<platform::ui::Image> damping(imageDamping.Get());
    auto flash = FadeFlash(*imageDamping, 0.5f, TweenDuration);
    // The fade-out is no part of the sequence, so onCompleted does not wait for it. The lambda
    // holds the shared state instead of `this`, and stores the handle where the next hit can kill
    // it.
    flash.OnComplete([fadeOut = m_dampingFadeOut, damping] {
        if (auto* image = damping.Get(); image && !fadeOut->held)
            fadeOut->tween = FadeFlash(*image, 0.0f, TweenDuration);
    });
    damage.Join(flash);
    damage.SetUpdate(TimeKind::Unscaled).SetLink(sliderSerial->Object());
    damage.OnComplete(std::move(onCompleted));
    sequence = damage;
}

void PlayerController::UIHp::PlayRecoveryAnimation(std::int32_t value)
{
    sequence.Complete();
    // Unlike for a hit, `false` lets a flash whose rise is cut short here go on to fade out.
    if (m_gauge)
        m_gauge->CompleteMove(false);
    if (!IsSet())
        return;
    auto recovery = Tweens::Sequence();
    // The durations are swapped against a hit: from 40 to 70, sliderDiff is at 70 after
    // TweenDuration and sliderSerial only after twice that.
    recovery.Append(UiTweens::DOValue(*sliderSerial, static_cast<float>(value), TweenDuration * 2.0f));
    recovery.Join(UiTweens::DOValue(*sliderDiff, static_cast<float>(value), TweenDuration));
    recovery.SetUpdate(TimeKind::Unscaled).SetLink(sliderSerial->Object());
    sequence = recovery;
}

void PlayerController::UIHp::UpdateHpText(std::int32_t startValue, std::int32_t endVelue, std::int32_t maxValue)
{
    auto* text = textPlayerHp.Get();
    // An older count has to stop before either path below, or its next step would write over a
    // number shown at once.
    if (m_count)
        m_count->Stop();
    if (!text || startValue == endVelue) {
        PlayerHpCountTween::Show(text, endVelue, maxValue);
        return;
    }
    if (!m_count || !m_count->Counts(*text)) {
        if (m_count)
            m_count->Kill();
        m_count = PlayerHpCountTween::Make(*text, TweenDuration);
    }
    m_count->CountTo(startValue, endVelue, maxValue);
}

void PlayerController::UIHp::FillPlayerImageDampingColor(Color color)
{
    if (auto* damping = imageDamping.Get())
        damping->SetColor(color);
}

Color PlayerController::UIHp::DampingColor(Data::ConditionType type)
{
    switch (type) {
    case Data::ConditionType::ConditionPoison:
        return HpFillPoisonColor;
    case Data::ConditionType::ConditionFrostbite:
        return StaminaGaugeColdColor;
    case Data::ConditionType::Protection:
        return { 1.0f, 1.0f, 1.0f, 1.0f };
    default:
        return { 1.0f, 0.0f, 0.0f, 1.0f };
    }
}

void PlayerController::UpdateGaugeColors()
{
    // Without a condition collection each check is false, so both gauges get their normal colours.
    auto const has = [this](Data::ConditionType type) { return conditionDataCollection && conditionDataCollection->IsHaveCondition(type); };
    if (auto* gauge = imageStaminaGauge.Get())
        gauge->SetColor(has(Data::ConditionType::ConditionCold) ? StaminaGaugeColdColor : StaminaGaugeColor);
    if (auto* fill = imageFillPlayerHp.Get())
        fill->SetColor(has(Data::ConditionType::ConditionPoison) ? HpFillPoisonColor : Color { 1.0f, 1.0f, 1.0f, 1.0f });
}

}
