#pragma once

#include "platform/ui/Slider.h"
#include "platform/ui/UiEvent.h"

namespace Pellorin {

// A slider that says when the finger leaves it (the settings dialog applies
// volumes then).
class SliderExtensions : public platform::ui::Slider {
public:
    platform::ui::UiEvent<float> onEndEdit;

    // The value moves to where the finger left, as a press moves it; then
    // onEndEdit carries the value.
    void OnPointerUp(platform::ui::PointerEventData& data) override;
};

}
