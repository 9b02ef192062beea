#include "app/UiDriver.h"

#include "app/Driver.h"
#include "app/PlayerView.h"
#include "app/TerminalText.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/VfxAutodestructBase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInspector.h"
#include "platform/ui/UiRaycaster.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "ui/DialogCore.h"
#include "ui/MenuController.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

using platform::ui::Selectable;
using platform::ui::UiInspector;
using TapAnswer = DriverHooks::TapAnswer;

std::string Quoted(std::string const& text) { return "\"" + TerminalText::Escape(text) + "\""; }

std::optional<std::string> DescribeUi(platform::engine::Component const& component)
{
    // A live effect shows how long it has left.
    if (auto const* effect = dynamic_cast<Pellorin::VfxAutodestructBase const*>(&component)) {
        auto const left = effect->RemainingSeconds();
        return TreePrinter::TypeName(component) + (left ? " (" + Brenmar::Format("{0:F1}", *left) + " s left)" : "");
    }
    if (auto const* text = dynamic_cast<platform::ui::Text const*>(&component)) {
        if (!text->IsDrawn() || text->VisibleAlpha() <= 0.0f)
            return "Text (hidden)";
        return "Text " + Quoted(text->PlainText());
    }
    if (auto const* control = dynamic_cast<platform::ui::Selectable const*>(&component)) {
        std::string description = TreePrinter::TypeName(component);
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

// The answer's first line for a touch that reached (or missed) `control`.
std::string Answer(UiInspector::TapOutcome const& outcome, Selectable const& control)
{
    std::string const name = TerminalText::Escape(control.Object().Name());
    std::string const refusal = PlayerView::Refusal(outcome, control);
    return refusal.empty() ? "tapped " + name : name + " ignored: " + refusal;
}

// The controls the screen shows (those `look` lists) that a name, or a
// path with '/', means. A control that is not drawn (a hidden screen's
// footer) is not there to tap: its position holds something else.
std::vector<Selectable*> ShownControlsNamed(UiInspector const& inspector, std::string_view name)
{
    bool const byPath = name.find('/') != std::string_view::npos;
    std::vector<Selectable*> found;
    for (auto const& info : inspector.VisibleControls()) {
        if ((byPath ? info.path : info.name) == name)
            found.push_back(info.control);
    }
    return found;
}

// Why no shown control has that name: an object of that name that is no
// control says so; a hidden control, or nothing, is not on the screen.
std::string NoShownControl(platform::engine::Engine& engine, std::string_view name)
{
    std::string const shown = TerminalText::Escape(name, TerminalText::EchoLength);
    bool const byPath = name.find('/') != std::string_view::npos;
    bool const named = byPath ? engine.FindObject(name) != nullptr : engine.FindObjectByName(name) != nullptr;
    bool control = false;
    for (auto const* candidate : engine.FindObjectsOfType<Selectable>())
        control = control || (byPath ? candidate->Object().Path() : candidate->Object().Name()) == name;
    return shown + (named && !control ? " is not a control" : " is not on the screen");
}

TapAnswer TapNamed(platform::engine::Engine& engine, UiInspector& inspector, std::string_view name)
{
    auto const controls = ShownControlsNamed(inspector, name);
    if (controls.empty())
        return { NoShownControl(engine, name), false };
    if (controls.size() > 1) {
        std::string line = std::to_string(controls.size()) + " controls have that name; tap one by its path or position:";
        char const* separator = " ";
        for (auto const* control : controls) {
            line += separator + TerminalText::Escape(control->Object().Path()) + " [" + PlayerView::ScreenRectangle(*control) + "]";
            separator = ", ";
        }
        return { line, false };
    }
    Selectable& control = *controls.front();
    // Said as it stands before the touch: the tap itself may close its dialog.
    std::string line = Answer(inspector.Check(control), control);
    auto const outcome = inspector.Tap(control);
    bool const touched = outcome.result != UiInspector::TapResult::NotFound && outcome.result != UiInspector::TapResult::OffScreen;
    return { std::move(line), touched };
}

TapAnswer TapPoint(platform::engine::Engine& engine, UiInspector& inspector, platform::engine::Vector2 point)
{
    auto const hit = platform::ui::UiRaycaster::Raycast(engine, point);
    auto* object = hit ? hit->object.Get() : nullptr;
    auto* control = object ? object->GetComponentInParent<Selectable>() : nullptr;
    // What the touch reaches is decided before it lands. The point is on
    // the control, whatever covers its centre.
    std::string line = "nothing at that point takes a touch";
    if (control) {
        auto outcome = inspector.Check(*control);
        if (outcome.result == UiInspector::TapResult::Blocked || outcome.result == UiInspector::TapResult::OffScreen)
            outcome = { control->IsInteractable() ? UiInspector::TapResult::Tapped : UiInspector::TapResult::NotInteractable, {} };
        line = Answer(outcome, *control);
    }
    inspector.TapAt(point);
    return { line, true };
}

}

void UiDriver::Install(Driver& driver, platform::engine::Engine& engine)
{
    auto inspector = std::make_shared<UiInspector>(engine, driver.FrameSeconds());
    inspector->SetStepper([&driver] { driver.RunFrames(1); });
    auto view = std::make_shared<PlayerView>(*inspector);

    auto& hooks = driver.Hooks();
    hooks.tap = [&engine, inspector](std::string_view name) { return TapNamed(engine, *inspector, name); };
    hooks.tapAt = [&engine, inspector](platform::engine::Vector2 point) { return TapPoint(engine, *inspector, point); };
    hooks.swipe = [inspector](platform::engine::Vector2 from, std::vector<UiInspector::GestureLeg> const& legs) {
        inspector->Swipe(from, legs);
        return true;
    };
    hooks.type = [inspector](std::string const& text) { return inspector->Type(text); };
    hooks.look = [&engine, inspector, view](std::ostream& out) { view->Print(engine, out); };
    hooks.settled = [](bool startingUp) {
        auto* controller = Brenmar::Menu::MenuController::Instance();
        if (startingUp && (!controller || !controller->GetCurrentMenu()))
            return false;
        // The connecting panel is up while the road waits for the server;
        // one with a progress bar is shown, so the player sees the bar move.
        auto* panel = controller ? controller->conectingPanel.Get() : nullptr;
        auto* blocker = panel ? panel->canvasTouchBlock.Get() : nullptr;
        auto* bar = panel ? panel->goProgress.Get() : nullptr;
        if (blocker && blocker->IsEnabled() && !(bar && bar->ActiveInHierarchy()))
            return false;
        if (Brenmar::Menu::MenuController::IsUIEnable())
            return true;
        // A battle keeps the screen stack locked while it runs; it has
        // settled once nothing covers or blocks its display and no dialog
        // is on its way in or out.
        auto* running = platform::engine::GameEngine();
        auto const* fade = controller ? controller->imageFadeScreen.Get() : nullptr;
        auto const* touchBlocker = controller ? controller->goTochBlocker.Get() : nullptr;
        if (!running || !Brenmar::SceneManagerUtil::IsLoaded(Brenmar::Menu::BattleSceneHandOff::BattleSceneName) || (fade && fade->IsActiveAndEnabled())
            || (touchBlocker && touchBlocker->ActiveInHierarchy()))
            return false;
        auto const dialogs = running->FindObjectsOfType<Brenmar::Menu::DialogCore>();
        return std::all_of(dialogs.begin(), dialogs.end(), [](auto const* dialog) { return dialog->IsOpened() && !dialog->IsClosing(); });
    };
    driver.Printer().AddDescriber(DescribeUi);
}

}
