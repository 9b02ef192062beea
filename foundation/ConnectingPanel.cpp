/*
 * Switches the touch blocker and the progress bar through references that may be empty. Each write
 * resolves its reference with Required first, so one missing part does not stop the others. The
 * slider holds the only progress state: AddProgress moves it, then derives the text from it.
 */
#include "foundation/ConnectingPanel.h"

#include "foundation/TextFormat.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace Brenmar {

namespace {
template<typename T>
T* Required(platform::engine::Ref<T> const& field, char const* name)
{
    T* target = field.Get();
    if (!target)
        platform::Log::Warning(std::string("ConnectingPanel: ") + name + " is not set; skipped");
    return target;
}
}

void ConnectingPanel::SetBlocking(bool on)
{
    if (auto* canvas = Required(canvasTouchBlock, "canvasTouchBlock"))
        canvas->SetEnabled(on);
    if (auto* panel = Required(goTouchBlockPanel, "goTouchBlockPanel"))
        panel->SetActive(on);
}

void ConnectingPanel::ShowConnecting() { SetBlocking(true); }

void ConnectingPanel::HideConnecting() { SetBlocking(false); }

void ConnectingPanel::ShowProgress(int maxLoadCount, int startLoadCount)
{
    if (maxLoadCount <= 0)
        return;
    if (auto* slider = Required(sliderProgress, "sliderProgress")) {
        // The range is set before the value because the slider keeps its value within range: with
        // an old maximum of 3, a start of 10 would be cut to 3.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(maxLoadCount));
        slider->SetValue(static_cast<float>(startLoadCount));
    }
    if (auto* progress = Required(goProgress, "goProgress"))
        progress->SetActive(true);
}

void ConnectingPanel::HideProgress()
{
    if (auto* progress = Required(goProgress, "goProgress"))
        progress->SetActive(false);
}

void ConnectingPanel::AddProgress(int addValue)
{
    if (auto* slider = Required(sliderProgress, "sliderProgress"))
        slider->SetValue(slider->Value() + static_cast<float>(addValue));
    if (auto* text = Required(textProgress, "textProgress"))
        text->SetText(TextFormat::Fixed(static_cast<double>(GetProgressRate()), 1) + "%");
}

float ConnectingPanel::GetProgressRate() const
{
    auto const* slider = sliderProgress.Get();
    // Written as a negation so that a NaN maximum also gives 0.
    if (!slider || !(slider->MaxValue() > 0.0f))
        return 0.0f;
    // For 5 of 28 this is 178.57, floored to 178 and scaled to 17.8.
    float const thousandths = slider->Value() / slider->MaxValue() * 1000.0f;
    return static_cast<float>(static_cast<int>(std::floor(thousandths))) * 0.1f;
}

}
