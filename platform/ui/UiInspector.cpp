/*
 * Finds controls and texts with one shared walk over the active objects, and plays gestures
 * through the TouchInput queue. A tap is first judged by Check, which raycasts at the control's
 * centre without touching anything, and is then played as a press and a release. A frame is
 * stepped after each queued command, so the game sees every phase of the touch. Typing skips the
 * queue and goes straight to the focused field.
 */
#include "platform/engine/GameService.h"
#include "platform/ui/UiInspector.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiRaycaster.h"

namespace platform::ui {

using engine::SceneObject;
using engine::Vector2;

namespace {
// Visits depth first, parents before children, the loaded scenes before the kept one. An inactive
// or dying object hides everything below it as well.
template<typename Visit>
void WalkActive(engine::Engine& engine, Visit visit)
{
    std::vector<engine::Scene*> scenes = engine.LoadedScenes();
    scenes.push_back(&engine.KeptScene());
    // A lambda cannot name itself, so it gets itself as the first argument in order to recurse.
    auto walk = [&](auto& self, SceneObject& object) -> void {
        if (!object.ActiveInHierarchy() || object.IsDestroying())
            return;
        visit(object);
        for (SceneObject* child : object.Children())
            self(self, *child);
    };
    for (engine::Scene* scene : scenes) {
        for (SceneObject* root : scene->RootObjects())
            walk(walk, *root);
    }
}

// An object counts as within itself, and a null object is within nothing.
bool IsWithin(SceneObject const* object, SceneObject const* ancestor)
{
    for (SceneObject const* at = object; at; at = at->Parent()) {
        if (at == ancestor)
            return true;
    }
    return false;
}
}

template<typename Control>
Control* FindNamed(engine::Engine& engine, std::string_view name)
{
    Control* found = nullptr;
    WalkActive(engine, [&](SceneObject& object) {
        // An object with the right name but without the control leaves `found` null, so the search
        // goes on to the next one of that name. After a match the walk still runs to its end, but
        // changes nothing.
        if (!found && object.Name() == name)
            found = object.GetComponent<Control>();
    });
    return found;
}

Selectable* UiInspector::FindSelectable(std::string_view name) const
{
    return FindNamed<Selectable>(m_engine, name);
}

Button* UiInspector::FindButton(std::string_view name) const
{
    return FindNamed<Button>(m_engine, name);
}

bool UiInspector::IsInteractable(std::string_view name) const
{
    Selectable const* control = FindSelectable(name);
    return control && control->IsInteractable();
}

// Goes from the rectangle's own space to the world and then through the canvas's event camera to
// the screen. Without a canvas there is no such point.
std::optional<Vector2> UiInspector::ScreenCenter(RectTransform const& rect) const
{
    Canvas* canvas = Canvas::Of(rect.Object());
    if (!canvas)
        return std::nullopt;
    Rect const local = rect.GetRect();
    Vector2 const center = local.Center();
    return RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), rect.TransformPoint({ center.x, center.y, 0.0f }));
}

UiInspector::TapOutcome UiInspector::Tap(std::string_view name)
{
    Selectable* control = FindSelectable(name);
    if (!control)
        return { TapResult::NotFound, {}, {} };
    return Tap(*control);
}

// The order of the tests decides the answer: a control that is both covered and switched off is
// reported as Blocked, since the touch would not get as far as the control.
UiInspector::TapOutcome UiInspector::Check(Selectable const& control) const
{
    auto const* rect = RectTransform::AsRect(control.GetTransform());
    if (!rect || !control.Object().ActiveInHierarchy())
        return { TapResult::NotFound, {}, {} };
    auto const center = ScreenCenter(*rect);
    auto const& screen = m_engine.Screen();
    if (!center || center->x < 0.0f || center->y < 0.0f || center->x > static_cast<float>(screen.width)
        || center->y > static_cast<float>(screen.height))
        return { TapResult::OffScreen, {}, {} };
    auto const hit = UiRaycaster::Raycast(m_engine, *center);
    // A hit on a child, such as a button's label, counts as reaching the control. When nothing is
    // hit at all the result is Blocked too, with an empty path.
    if (!hit || !IsWithin(hit->object.Get(), &control.Object())) {
        SceneObject* touched = hit ? hit->object.Get() : nullptr;
        return { TapResult::Blocked, touched ? touched->UniquePath() : std::string(), EventSystem::ClickReceiver(touched) };
    }
    // A control nested inside this one (an "empty" stand-in over a disabled
    // entry) is what the touch reaches, not this one.
    for (SceneObject* at = hit->object.Get(); at && at != &control.Object(); at = at->Parent()) {
        if (auto const* nested = at->GetComponent<Selectable>(); nested && nested != &control)
            return { TapResult::Blocked, at->UniquePath(), EventSystem::ClickReceiver(hit->object.Get()) };
    }
    if (!control.IsInteractable())
        return { TapResult::NotInteractable, {}, {} };
    return { TapResult::Tapped, {}, {} };
}

UiInspector::TapOutcome UiInspector::Tap(Selectable& control)
{
    // Taken before the touch, so whatever the tap changes on the screen does not alter the outcome
    // returned.
    TapOutcome const outcome = Check(control);
    if (outcome.result == TapResult::NotFound || outcome.result == TapResult::OffScreen)
        return outcome;
    // The touch goes through the routing whatever the check said: what the
    // finger would have done is what happens.
    auto const* rect = RectTransform::AsRect(control.GetTransform());
    // The centre has a value here: without a rectangle or a centre, Check would have answered
    // NotFound or OffScreen, and no frame has run since.
    TapAt(*ScreenCenter(*rect));
    return outcome;
}

void UiInspector::TapAt(Vector2 point)
{
    auto& touch = platform::engine::GameService<TouchInput>(m_engine);
    touch.Press(point);
    Step();
    touch.Release();
    Step();
}

void UiInspector::Swipe(Vector2 from, Vector2 to, int frames) { Swipe(from, { GestureLeg { to, frames } }); }

void UiInspector::Swipe(Vector2 from, std::vector<GestureLeg> const& legs)
{
    auto& touch = platform::engine::GameService<TouchInput>(m_engine);
    touch.Press(from);
    Step();
    Vector2 at = from;
    for (auto const& leg : legs) {
        // A leg of zero or fewer frames still takes one, which also keeps the division below from
        // dividing by zero.
        int const steps = leg.frames < 1 ? 1 : leg.frames;
        for (int i = 1; i <= steps; ++i) {
            float const t = static_cast<float>(i) / static_cast<float>(steps);
            // From x = 0 to 90 in 3 frames the finger goes to 30, 60 and 90. The last step uses
            // the leg's end itself, so rounding does not carry into the next leg.
            touch.MoveTo(i == steps ? leg.to : at + (leg.to - at) * t);
            Step();
        }
        at = leg.to;
    }
    touch.Release();
    Step();
}

// The field must be on the currently selected object and have the focus; otherwise nothing is
// typed.
bool UiInspector::Type(std::string_view text)
{
    EventSystem* system = EventSystem::Current();
    SceneObject* selected = system ? system->CurrentSelected() : nullptr;
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsFocused())
        return false;
    field->Type(text);
    return true;
}

std::vector<UiInspector::VisibleText> UiInspector::VisibleTexts() const
{
    std::vector<VisibleText> texts;
    WalkActive(m_engine, [&](SceneObject& object) {
        for (Text* text : object.GetComponents<Text>()) {
            if (text->IsDrawn() && text->VisibleAlpha() > 0.0f && !text->GetText().empty())
                texts.push_back({ object.Path(), text->PlainText(), text });
        }
    });
    return texts;
}

// Switched-off controls are listed too, with `interactable` false. No raycast is made, so a
// control covered by another is also in the list; Check tells whether a touch would reach it.
std::vector<UiInspector::ControlInfo> UiInspector::VisibleControls() const
{
    std::vector<ControlInfo> controls;
    WalkActive(m_engine, [&](SceneObject& object) {
        Selectable* control = object.GetComponent<Selectable>();
        if (!control || !control->IsActiveAndEnabled())
            return;
        Canvas const* canvas = Canvas::Of(object);
        if (canvas && canvas->IsDrawn())
            controls.push_back({ object.Name(), object.UniquePath(), control->IsInteractable(), control });
    });
    return controls;
}

void UiInspector::Step()
{
    // A stepper replaces the engine step entirely, so it has to run the frame itself.
    if (m_stepper)
        m_stepper();
    else
        m_engine.Step(m_frameSeconds);
}

}
