#include "foundation/inhouse/SliderExtensions.h"

namespace Pellorin {

void SliderExtensions::OnPointerUp(platform::ui::PointerEventData& data)
{
    Slider::OnPointerDown(data);
    // The press handling marks the slider pressed; the release clears that,
    // so it does not keep its pressed look after the finger is gone.
    Slider::OnPointerUp(data);
    onEndEdit.Invoke(Value());
}

}
