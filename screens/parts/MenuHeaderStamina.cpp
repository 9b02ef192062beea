/*
 * Keeps the stamina gauge and its two texts in step with the player's profile. Setup binds the
 * gauge to the current profile, draws once, then starts the Recovery routine and the text fade.
 * Recovery calls DrawNow about once a second, which lets the profile advance its stamina and draws
 * the result; at full stamina the path goes through UpdateMaxStamina, which also ends the fade.
 * The gauge follows changes inside the profile object it holds, while a new object needs another
 * Setup.
 */
#include "screens/parts/MenuHeaderStamina.h"

#include "data/DB.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/inhouse/Utils.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"


namespace Brenmar::Menu {

namespace {

void SetAlpha(platform::ui::Text* text, float alpha)
{
    if (!text)
        return;
    auto color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
}

}

std::string MenuHeaderStamina::StaminaCountText(std::int32_t stamina, std::int32_t maxStamina)
{
    return std::to_string(stamina) + "/" + std::to_string(maxStamina);
}

std::string MenuHeaderStamina::StaminaTimeText(std::int32_t remainSec)
{
    return "<size=18>全回復まで</size> " + Pellorin::Utils::GetSecondText(remainSec);
}

void MenuHeaderStamina::Setup()
{
    auto const& user = Data::DB::User();
    userInfo = user ? user->UserInfo : nullptr;
    if (auto* slider = sliderGauge.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(userInfo ? static_cast<float>(userInfo->MaxStamina()) : 0.0f);
    }
    // The first draw is already the live countdown: the seconds the last
    // answer carried are stale by the time since it (a whole battle, say).
    if (userInfo)
        DrawNow();
    else
        SetGaugeValue(0);
    StartStaminaReveory();
    // Has to follow the first draw: DrawNow can raise stamina to its maximum, and then the fade
    // must not start.
    OnPlayFadeInOutText();
}

void MenuHeaderStamina::UpdateStaminaText(std::int32_t remainSec)
{
    if (!userInfo)
        return;
    if (auto* count = textStaminaCount.Get())
        count->SetText(StaminaCountText(userInfo->Stamina(), userInfo->MaxStamina()));
    if (auto* time = textStaminaTime.Get())
        time->SetText(StaminaTimeText(remainSec));
}

void MenuHeaderStamina::StartStaminaReveory()
{
    // A second Setup would otherwise leave two routines drawing side by side.
    if (workingStaminaRecovery)
        StopRoutine(workingStaminaRecovery);
    workingStaminaRecovery = StartRoutine(Recovery(this));
}

void MenuHeaderStamina::UpdateMaxStamina()
{
    if (userInfo) {
        userInfo->UpdateMaxStamina();
        SetGaugeValue(userInfo->Stamina());
    }
    UpdateStaminaText(0);
    StopFadeAnimation();
}

void MenuHeaderStamina::OnPlayFadeInOutText()
{
    if (!userInfo || userInfo->IsStaminaMax())
        StopFadeAnimation();
    else
        StartFadeAnimation();
}

void MenuHeaderStamina::StartFadeAnimation()
{
    auto* count = textStaminaCount.Get();
    auto* time = textStaminaTime.Get();
    if (!count || !time)
        return;
    // A sequence still active is kept, so setting up again does not make the texts jump. With the
    // defaults one round lasts 0.5 + 1 + 0.5 + 1 = 3 s: the countdown comes in while the count
    // goes out, then the reverse.
    if (!fadeAnimationSequence || !fadeAnimationSequence.IsActive()) {
        SetAlpha(count, 1.0f);
        SetAlpha(time, 0.0f);
        auto sequence = platform::tween::Tweens::Sequence();
        sequence.Append(platform::tween::UiTweens::DOFade(*time, 1.0f, fadeTextStaminaDuration));
        sequence.Join(platform::tween::UiTweens::DOFade(*count, 0.0f, fadeTextStaminaDuration));
        sequence.AppendInterval(fadeTextStaminaInterval);
        sequence.Append(platform::tween::UiTweens::DOFade(*count, 1.0f, fadeTextStaminaDuration));
        sequence.Join(platform::tween::UiTweens::DOFade(*time, 0.0f, fadeTextStaminaDuration));
        sequence.AppendInterval(fadeTextStaminaInterval);
        sequence.SetLoops(-1);
        sequence.SetLink(*this);
        fadeAnimationSequence = sequence;
    }
    if (!fadeAnimationSequence.IsPlaying())
        fadeAnimationSequence.Play();
}

void MenuHeaderStamina::StopFadeAnimation()
{
    if (fadeAnimationSequence)
        fadeAnimationSequence.Kill();
    // The empty handle lets StartFadeAnimation build a new sequence; the alphas are reset because
    // the kill can come in mid-fade.
    fadeAnimationSequence = {};
    SetAlpha(textStaminaCount.Get(), 1.0f);
    SetAlpha(textStaminaTime.Get(), 0.0f);
}

void MenuHeaderStamina::SetGaugeValue(std::int32_t value)
{
    if (auto* slider = sliderGauge.Get())
        slider->SetValue(static_cast<float>(value));
}

// Ends at once without a profile, so Setup has to start it anew once there is one. Otherwise the
// loop goes on even at full stamina, and each pass awaits at least once, so it cannot spin within
// a frame.
platform::engine::Routine MenuHeaderStamina::Recovery(MenuHeaderStamina* self)
{
    if (!self->userInfo)
        co_return;
    while (true) {
        if (!self->IsEnabled() || !Data::DB::IsLoggedIn()) {
            co_await platform::engine::NextFrame();
            continue;
        }
        co_await platform::engine::WaitSeconds(1.0f);
        // The player may have logged out during the wait, so the login is checked again before the
        // profile is touched.
        if (!Data::DB::IsLoggedIn()) {
            co_await platform::engine::NextFrame();
            continue;
        }
        if (!self->DrawNow())
            co_await platform::engine::NextFrame();
    }
}

bool MenuHeaderStamina::DrawNow()
{
    if (!userInfo)
        return false;
    auto const remain = userInfo->RefreshStamina();
    // No value means that stamina is full. Below that, the count follows from the time left: with
    // 370 s to a maximum of 50 and 180 s a point, three points are still open and 47 is drawn.
    if (!remain) {
        UpdateMaxStamina();
        return false;
    }
    remainSeconds = *remain;
    SetGaugeValue(userInfo->Stamina());
    UpdateStaminaText(remainSeconds);
    return true;
}

}
