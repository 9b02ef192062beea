/*
 * Fixes the numbers of the moments that prompt speech, with 0 for none set.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

// When the receptionist speaks.
enum class SituationTypes : std::int32_t {
    Undefined = 0,
    Tap = 1,
    ReturnHomeMenuQuestSuccess = 2,
    ReturnHomeMenuQuestFailure = 3,
    Login = 4,
    HomeMenuOpened = 5,
    StaminaDialogOpened = 6,
};

}
