/*
 * Prints the current UI as text, topmost first. The print pass takes the visible controls and
 * texts from the inspector, files each line under the dialog that owns its object, or under the
 * screen when no dialog does, then sorts the dialogs by draw position and writes them from the top
 * down. The rectangle and refusal helpers supply the end of a control's line, and a control counts
 * as tappable exactly when its refusal text is empty. Groups are rebuilt on every call, so nothing
 * but the inspector reference is carried from one print to the next.
 */
#include "app/PlayerView.h"

#include "app/TerminalText.h"
#include "foundation/SceneManagerUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/ScreenViews.h"
#include "ui/DialogCore.h"
#include "ui/MenuBase.h"
#include "ui/MenuController.h"
#include "ui/WebViewDialog.h"
#include "platform/device/WebView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {

using platform::engine::SceneObject;
using platform::ui::Selectable;
using platform::ui::UiInspector;

// A null result is meaningful to the callers: it puts the object in the screen's group, and it
// tells the refusal check that no dialog state can stand in the way.
Brenmar::Menu::DialogCore const* DialogOf(SceneObject const& object)
{
    return object.GetComponentInParent<Brenmar::Menu::DialogCore>();
}

// The walk starts at the object itself, so an object counts as within itself. A text sitting
// directly on a control's own object is therefore still that control's label. A null object gives
// false.
bool IsWithin(SceneObject const* object, SceneObject const* ancestor)
{
    for (; object; object = object->Parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

std::string Quoted(std::string const& text) { return "\"" + TerminalText::Escape(text) + "\""; }

// Whatever is not an input field, toggle or slider is called a button. Slider numbers are cut to
// whole ones, not rounded: a value of 2.9 with a maximum of 5 reads "slider 2/5".
std::string Kind(Selectable const& control)
{
    if (dynamic_cast<platform::ui::InputField const*>(&control))
        return "input";
    if (auto const* toggle = dynamic_cast<platform::ui::Toggle const*>(&control))
        return toggle->IsOn() ? "toggle on" : "toggle off";
    if (auto const* slider = dynamic_cast<platform::ui::Slider const*>(&control))
        return "slider " + std::to_string(static_cast<int>(slider->Value())) + "/" + std::to_string(static_cast<int>(slider->MaxValue()));
    return "button";
}

// The lines gathered for one dialog, or for the screen when the dialog is null. The pointer is
// also the key by which a group is found again.
struct Group {
    Brenmar::Menu::DialogCore const* dialog { nullptr };
    std::vector<std::string> lines;
};

// Where a dialog is drawn: its canvas's sorting order, then its place in the
// walk over the object trees (loaded scenes in load order, then the kept
// objects), as the touch routing orders what lies on top.
struct DrawPosition {
    int sortingOrder { 0 };
    // Root number first, then the sibling index at each level down to the object. Compared element
    // by element, {1,2} comes before {1,2,0}, so a parent sorts below its own children.
    std::vector<std::size_t> walk;

    // Less means drawn further down. The walk decides only between dialogs with equal sorting
    // orders.
    bool operator<(DrawPosition const& other) const
    {
        return sortingOrder != other.sortingOrder ? sortingOrder < other.sortingOrder : walk < other.walk;
    }
};

// Builds the path from the object upwards and turns it round at the end. For the third child of
// the second root of the first scene it collects 2, then 1, and ends with {1,2}.
DrawPosition DrawPositionOf(platform::engine::Engine& engine, SceneObject const& object)
{
    DrawPosition position;
    // A dialog on no canvas keeps sorting order 0.
    if (auto* canvas = platform::ui::Canvas::Of(object))
        position.sortingOrder = canvas->EffectiveSortingOrder();
    SceneObject const* at = &object;
    for (; at->Parent(); at = at->Parent())
        position.walk.push_back(at->SiblingIndex());
    // This is a copy of the list, so adding the kept scene to it leaves the engine's own list
    // alone. The kept scene goes last, which numbers its roots after those of the loaded scenes.
    auto scenes = engine.LoadedScenes();
    scenes.push_back(&engine.KeptScene());
    std::size_t rootIndex = 0;
    for (auto* scene : scenes) {
        auto const roots = scene->RootObjects();
        auto const found = std::find(roots.begin(), roots.end(), at);
        if (found != roots.end()) {
            rootIndex += static_cast<std::size_t>(found - roots.begin());
            break;
        }
        // Root numbers run on across scenes. If the first scene has 3 roots, the second root of
        // the next one gets 3 + 1 = 4. A root found in no scene ends up with the total count,
        // behind the listed ones.
        rootIndex += roots.size();
    }
    position.walk.push_back(rootIndex);
    std::reverse(position.walk.begin(), position.walk.end());
    return position;
}

}

std::optional<platform::ui::Rect> PlayerView::ScreenBounds(platform::ui::RectTransform const& rect)
{
    auto* canvas = platform::ui::Canvas::Of(rect.Object());
    if (!canvas)
        return std::nullopt;
    // The infinities let the first corner set all four limits. Corners (10,20), (110,20), (110,70)
    // and (10,70) give x 10, y 20, width 100 and height 50; a rotated rectangle gets the upright
    // box around it.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (auto const& corner : rect.GetWorldCorners()) {
        auto const point = platform::ui::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), corner);
        minX = std::min(minX, point.x);
        minY = std::min(minY, point.y);
        maxX = std::max(maxX, point.x);
        maxY = std::max(maxY, point.y);
    }
    return platform::ui::Rect(minX, minY, maxX - minX, maxY - minY);
}

std::string PlayerView::ScreenRectangle(Selectable const& control)
{
    // A control whose transform is not a RectTransform is treated like one without a canvas: the
    // result is empty and the printed line has no brackets.
    auto const* rect = dynamic_cast<platform::ui::RectTransform const*>(&control.GetTransform());
    auto const bounds = rect ? ScreenBounds(*rect) : std::nullopt;
    if (!bounds)
        return {};
    auto const whole = [](float value) { return std::to_string(static_cast<long>(std::lround(value))); };
    return whole(bounds->x) + "," + whole(bounds->y) + " " + whole(bounds->width) + "x" + whole(bounds->height);
}

std::string PlayerView::Refusal(UiInspector::TapOutcome const& outcome, Selectable const& control)
{
    // The first three failures are explained by the outcome alone. Tapped and NotInteractable go
    // on to the dialog check, so even a tap that landed is reported as refused while its dialog is
    // opening or closing.
    switch (outcome.result) {
    case UiInspector::TapResult::Tapped:
    case UiInspector::TapResult::NotInteractable:
        break;
    case UiInspector::TapResult::Blocked:
        return outcome.blockedBy.empty() ? "nothing there takes a touch" : "covered by " + TerminalText::Escape(outcome.blockedBy);
    case UiInspector::TapResult::OffScreen:
        return "it is off the screen";
    case UiInspector::TapResult::NotFound:
        return "it is not on the screen";
    }
    // A dialog's controls take touches only while it is open; that is the
    // reason, whatever the control's own switch says.
    if (auto const* dialog = DialogOf(control.Object())) {
        // Closing is tested before opened, so a dialog on its way out is called closing whatever
        // its opened state says. The dialog's heading uses the same order.
        if (dialog->IsClosing())
            return "the dialog is closing";
        if (!dialog->IsOpened())
            return "the dialog is still opening";
    }
    return outcome.result == UiInspector::TapResult::NotInteractable ? "it is disabled" : std::string();
}

void PlayerView::Print(platform::engine::Engine& engine, std::ostream& out) const
{
    out << "screen size " << engine.Screen().width << "x" << engine.Screen().height << "\n";
    // Dialogs in tree order; the screen's group is the one without a dialog.
    std::vector<Group> groups(1);
    // Finds the group by dialog pointer or adds one. Adding may move the vector's storage, so the
    // returned reference is good only until the next call; the callers use it at once.
    auto groupOf = [&groups](SceneObject const& object) -> Group& {
        auto const* dialog = DialogOf(object);
        for (auto& group : groups) {
            if (group.dialog == dialog)
                return group;
        }
        groups.push_back({ dialog, {} });
        return groups.back();
    };
    // Dialogs are entered before any line is filed, so one with no visible text or control still
    // gets its heading.
    for (auto const& dialog : engine.FindObjectsOfType<Brenmar::Menu::DialogCore>())
        groupOf(dialog->Object());

    auto const controls = m_inspector.VisibleControls();
    auto const texts = m_inspector.VisibleTexts();
    for (auto const& text : texts) {
        // A control's own text is its label, shown with the control.
        bool const isLabel = std::any_of(controls.begin(), controls.end(),
            [&](auto const& control) { return IsWithin(&text.component->Object(), &control.control->Object()); });
        if (!isLabel)
            groupOf(text.component->Object()).lines.push_back("text " + TerminalText::Escape(text.component->Object().Name()) + " " + Quoted(text.text));
    }
    for (auto const& info : controls) {
        Selectable const& control = *info.control;
        std::string line = Kind(control) + " " + TerminalText::Escape(info.name);
        if (auto const* field = dynamic_cast<platform::ui::InputField const*>(&control)) {
            // The field's own texts show its value (or the placeholder): the value once.
            line += " " + Quoted(field->GetText());
            if (field->IsFocused())
                line += ", focused";
        } else {
            // The first text within the control becomes its label. Further texts inside the same
            // control do not appear, because the text pass has already left them out as labels.
            for (auto const& text : texts) {
                if (IsWithin(&text.component->Object(), &control.Object())) {
                    line += " " + Quoted(text.text);
                    break;
                }
            }
        }
        if (auto const rectangle = ScreenRectangle(control); !rectangle.empty())
            line += " [" + rectangle + "]";
        std::string const refusal = Refusal(m_inspector.Check(control), control);
        line += refusal.empty() ? ": tappable" : ": not tappable, " + refusal;
        groupOf(control.Object()).lines.push_back(std::move(line));
    }

    // The dialog drawn on top first, the screen last.
    std::vector<std::pair<DrawPosition, Group*>> ordered;
    // Index 0 is the screen, whose dialog is null and must not be followed. The stored pointers
    // lead into the groups vector, so no group may be added from here until they have been used.
    for (std::size_t index = 1; index < groups.size(); ++index)
        ordered.emplace_back(DrawPositionOf(engine, groups[index].dialog->Object()), &groups[index]);
    // Stable, so dialogs with equal positions keep the order in which they were found.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    // Bottom to top: the screen, then the dialogs in rising order. With sorting orders 10 and 5
    // this holds screen, 5, 10, and the reversed loop below prints 10, 5, screen.
    std::vector<Group> drawn { std::move(groups.front()) };
    for (auto& [position, group] : ordered)
        drawn.push_back(std::move(*group));
    groups = std::move(drawn);
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (group->dialog) {
            auto const* dialog = group->dialog;
            out << "dialog " << TerminalText::Escape(dialog->Object().Name()) << ", "
                << (dialog->IsClosing() ? "closing" : dialog->IsOpened() ? "open" : "opening") << "\n";
            // The page itself is the device's web view, drawn over the dialog.
            if (auto const* web = dynamic_cast<Brenmar::Menu::WebViewDialog const*>(dialog)) {
                auto const& page = web->webView();
                out << "  web page " << Quoted(page.LoadedUrl()) << (page.IsLoading() ? ", loading" : page.IsVisible() ? ", shown" : ", hidden") << "\n";
            }
        } else {
            // With no menu controller, or no current menu on it, the heading still appears and
            // reads "(none)".
            auto* controller = Brenmar::Menu::MenuController::Instance();
            auto* menu = controller ? controller->GetCurrentMenu() : nullptr;
            std::string const name = menu ? TerminalText::Escape(menu->Object().Name()) : std::string("(none)");
            // A battle covers the screen it was started from, which stays on the stack.
            if (Brenmar::SceneManagerUtil::IsLoaded(Brenmar::Menu::BattleSceneHandOff::BattleSceneName))
                out << "screen Battle (over " << name << ")\n";
            else
                out << "screen " << name << "\n";
        }
        for (auto const& line : group->lines)
            out << "  " << line << "\n";
    }
    // The header, the footer and the card icons, then each family's own lines.
    for (auto const& line : Brenmar::Menu::ScreenViews::Describe(engine))
        out << TerminalText::Escape(line) << "\n";
}

}
