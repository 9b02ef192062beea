#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A button: a click (pointer up over the object the finger went down on)
// raises onClick when the button is active and interactable. Press() is
// that click without a pointer.
class Button : public Selectable
    , public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void Press();
};

}
