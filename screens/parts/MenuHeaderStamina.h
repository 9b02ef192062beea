#pragma once

#include "screens/parts/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Menu {

// The header's stamina gauge. Once set up it advances the player's stamina
// every second by the profile's own rule (UserInfo::RefreshStamina: the
// count and the countdown to full stamina live in the profile) and draws
// what the profile then holds. The count and the countdown alternate while
// stamina is below its maximum.
class MenuHeaderStamina : public platform::engine::Component {
public:

    platform::engine::Ref<platform::ui::Slider> sliderGauge;
    platform::engine::Ref<platform::ui::Text> textStaminaCount;
    platform::engine::Ref<platform::ui::Text> textStaminaTime;
    float fadeTextStaminaInterval { 1.0f };
    float fadeTextStaminaDuration { 0.5f };
    std::int32_t remainSeconds { 0 };
    std::shared_ptr<Data::UserInfo> userInfo;
    platform::engine::RoutineHandle workingStaminaRecovery;
    platform::tween::SequenceHandle fadeAnimationSequence;

    void Setup();
    void UpdateStaminaText(std::int32_t remainSec);
    void StartStaminaReveory();
    void UpdateMaxStamina();
    void OnPlayFadeInOutText();
    void StartFadeAnimation();
    void StopFadeAnimation();

    // The texts as drawn: "{0}/{1}" and the countdown line.
    static std::string StaminaCountText(std::int32_t stamina, std::int32_t maxStamina);
    static std::string StaminaTimeText(std::int32_t remainSec);

private:
    static platform::engine::Routine Recovery(MenuHeaderStamina* self);
    void SetGaugeValue(std::int32_t value);
    // Advances the profile's stamina to the device clock and draws it; false
    // once stamina is full (raised to its maximum).
    bool DrawNow();
};

}
