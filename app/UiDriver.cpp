#include "app/UiDriver.h"

#include "app/Driver.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInspector.h"

#include <memory>
#include <string>

namespace app {

namespace {

using platform::ui::UiInspector;

std::string Quoted(std::string const& text) { return "\"" + text + "\""; }

std::optional<std::string> DescribeUi(platform::engine::Component const& component)
{
    if (auto const* text = dynamic_cast<platform::ui::Text const*>(&component)) {
        if (!text->IsDrawn() || text->VisibleAlpha() <= 0.0f)
            return "Text (hidden)";
        return "Text " + Quoted(text->PlainText());
    }
    if (auto const* control = dynamic_cast<platform::ui::Selectable const*>(&component)) {
        std::string description = ScreenPrinter::TypeName(component);
        if (auto const* field = dynamic_cast<platform::ui::InputField const*>(control))
            description += " " + Quoted(field->GetText());
        else if (auto const* toggle = dynamic_cast<platform::ui::Toggle const*>(control))
            description += toggle->IsOn() ? " on" : " off";
        else if (auto const* slider = dynamic_cast<platform::ui::Slider const*>(control))
            description += " " + std::to_string(static_cast<int>(slider->Value())) + "/" + std::to_string(static_cast<int>(slider->MaxValue()));
        if (!control->IsInteractable())
            description += " (not interactable)";
        return description;
    }
    if (auto const* canvas = dynamic_cast<platform::ui::Canvas const*>(&component); canvas && !canvas->IsEnabled())
        return "Canvas (off)";
    return std::nullopt;
}

}

void UiDriver::Install(Driver& driver, platform::engine::Engine& engine)
{
    auto inspector = std::make_shared<UiInspector>(engine, driver.FrameSeconds());
    inspector->SetStepper([&driver] { driver.RunFrames(1); });

    driver.Hooks().tap = [inspector](platform::engine::SceneObject& target) {
        // The driver found the first active object of that name; a control of
        // the same name further on is what the player means.
        auto* control = target.GetComponent<platform::ui::Selectable>();
        if (!control)
            control = inspector->FindSelectable(target.Name());
        if (!control)
            return false;
        auto const outcome = inspector->Tap(*control);
        switch (outcome.result) {
        case UiInspector::TapResult::Tapped:
            return true;
        case UiInspector::TapResult::Blocked:
            platform::Log::Warning("tap: '" + target.Name() + "' is covered by " + (outcome.blockedBy.empty() ? std::string("nothing that shows") : "'" + outcome.blockedBy + "'"));
            return false;
        case UiInspector::TapResult::NotInteractable:
            platform::Log::Warning("tap: '" + target.Name() + "' is not interactable");
            return false;
        case UiInspector::TapResult::OffScreen:
            platform::Log::Warning("tap: '" + target.Name() + "' is not on the screen");
            return false;
        case UiInspector::TapResult::NotFound:
            return false;
        }
        return false;
    };
    driver.Hooks().swipe = [inspector](platform::engine::Vector2 from, std::vector<UiInspector::GestureLeg> const& legs) {
        inspector->Swipe(from, legs);
        return true;
    };
    driver.Hooks().type = [inspector](std::string const& text) { return inspector->Type(text); };
    driver.Printer().AddDescriber(DescribeUi);
}

}
