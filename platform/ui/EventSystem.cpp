/*
 * Turns the first touch into handler calls on scene objects. Process reads the touch, raycasts it,
 * stores position and hit in m_pointer, and hands over to a press, drag or release step by phase.
 * Those steps share m_pointer, so the press has to record the pressed object and the drag handler
 * before the later steps can act on them. The templates at the top find handlers among an object's
 * active components, on one object or up its parent chain. The system in use is kept in an engine
 * service, and the raycast result is cached by frame number for IsPointerOverGameObject.
 */
#include "platform/engine/GameService.h"
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/TouchInput.h"

#include <vector>

namespace platform::ui {

using engine::SceneObject;

namespace {

template<typename Handler>
std::vector<Handler*> HandlersOn(SceneObject& object)
{
    // Built in full before any handler runs, so a handler that adds a component does not disturb
    // the loop in Execute, and the new component misses the current event.
    std::vector<Handler*> handlers;
    for (engine::Component* component : object.Components()) {
        if (!component->IsActiveAndEnabled())
            continue;
        if (auto* handler = dynamic_cast<Handler*>(component))
            handlers.push_back(handler);
    }
    return handlers;
}

// The object at or above `from` whose components take the event.
template<typename Handler>
SceneObject* FindHandler(SceneObject* from)
{
    for (SceneObject* at = from; at; at = at->Parent()) {
        if (!HandlersOn<Handler>(*at).empty())
            return at;
    }
    return nullptr;
}

// Calls every handler on this one object, without going up the tree. A null object is accepted, so
// callers can pass on whatever a reference gives. The result says whether handlers were found,
// even if the loop stopped early.
template<typename Handler, typename Call>
bool Execute(SceneObject* object, Call call)
{
    if (!object)
        return false;
    auto handlers = HandlersOn<Handler>(*object);
    engine::Ref<SceneObject> const alive(object);
    for (Handler* handler : handlers) {
        if (!alive)
            break;
        call(*handler);
    }
    return !handlers.empty();
}

// The nearest object with a handler takes the event and its parents do not see it. Returns that
// object, or null when none was found.
template<typename Handler, typename Call>
SceneObject* ExecuteHierarchy(SceneObject* from, Call call)
{
    SceneObject* target = FindHandler<Handler>(from);
    Execute<Handler>(target, call);
    return target;
}

// A null `object` gives false, which lets the walks in HandleEnterExit run up to the root when
// there is nothing on the other side.
bool IsAncestorOrSelf(SceneObject const* ancestor, SceneObject const* object)
{
    for (SceneObject const* at = object; at; at = at->Parent()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

}

namespace {
// The event system in use, kept on the engine so the game's per-frame
// touch reads do not search the scenes.
struct CurrentEventSystem {
    engine::Ref<EventSystem> system;
};
}

EventSystem* EventSystem::Current()
{
    engine::Engine* engine = engine::GameEngine();
    if (!engine)
        return nullptr;
    auto& current = engine::GameService<CurrentEventSystem>(*engine);
    // The kept system wins while it is usable, even if another was enabled later. The search below
    // runs just when it is gone or switched off.
    if (EventSystem* kept = current.system.Get(); kept && kept->IsActiveAndEnabled())
        return kept;
    current.system = nullptr;
    for (EventSystem* system : engine->FindObjectsOfType<EventSystem>()) {
        if (system->IsActiveAndEnabled()) {
            current.system = system;
            return system;
        }
    }
    return nullptr;
}

void EventSystem::OnEnable()
{
    auto& current = engine::GameService<CurrentEventSystem>(GetEngine());
    // A second system that is enabled does not push out one that still works.
    if (!current.system || !current.system->IsActiveAndEnabled())
        current.system = this;
}

bool EventSystem::IsPointerOverGameObject()
{
    auto& engine = GetEngine();
    std::int64_t const frame = engine.GetTime().FrameCount();
    // At most one raycast a frame from here. Without a touch the raycast is skipped and the answer
    // is false.
    if (frame != m_overFrame) {
        m_overFrame = frame;
        auto const touch = platform::engine::GameService<TouchInput>(engine).FirstTouch(engine);
        m_over = touch && UiRaycaster::Raycast(engine, touch->position).has_value();
    }
    return m_over;
}

void EventSystem::SetSelectedGameObject(SceneObject* object)
{
    if (m_selected.Get() == object)
        return;
    SceneObject* previous = m_selected.Get();
    // Replaced before OnDeselect runs, so a handler that asks for the selection sees the new one,
    // and selecting the same object again from there returns at once.
    m_selected = object;
    Execute<IDeselectHandler>(previous, [&](IDeselectHandler& h) { h.OnDeselect(m_pointer); });
}

void EventSystem::DeselectUnless(SceneObject* pressed)
{
    // With `pressed` null, as on a press on empty space, whatever was selected is let go.
    if (m_selected && m_selected.Get() != pressed)
        SetSelectedGameObject(nullptr);
}

void EventSystem::OnDisable()
{
    auto& current = GetEngine().Services().GetOrCreate<CurrentEventSystem>();
    if (current.system.Get() == this)
        current.system = nullptr;
    // A finger that was down stays unfinished; nothing is half-pressed next time.
    m_pointer = PointerEventData {};
}

void EventSystem::Process()
{
    auto& engine = GetEngine();
    std::int64_t const frame = engine.GetTime().FrameCount();
    // A second pass would repeat the press or release, and its delta would be zero, since the
    // position is already overwritten.
    if (frame == m_processedFrame)
        return;
    m_processedFrame = frame;
    auto const touch = platform::engine::GameService<TouchInput>(engine).FirstTouch(engine);
    if (!touch)
        return;
    // Has to come before the position is stored. On Began the stored position belongs to the touch
    // before: one that ended at x 300 followed by a press at x 100 would otherwise report a move
    // of -200.
    m_pointer.delta = touch->phase == TouchPhase::Began ? engine::Vector2 {} : touch->position - m_pointer.position;
    m_pointer.position = touch->position;
    auto const hit = UiRaycaster::Raycast(engine, touch->position);
    m_pointer.pointerCurrentRaycast = hit ? hit->object.Get() : nullptr;
    m_overFrame = frame;
    m_over = hit.has_value();

    switch (touch->phase) {
    case TouchPhase::Began:
        ProcessPress(hit);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        HandleEnterExit(m_pointer.pointerCurrentRaycast.Get());
        ProcessDrag();
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        ProcessRelease(touch->phase == TouchPhase::Canceled, hit);
        break;
    }
}

SceneObject* EventSystem::ClickReceiver(SceneObject* touched)
{
    if (!touched || !CanvasGroup::AllowsInteraction(*touched))
        return nullptr;
    return FindHandler<IPointerClickHandler>(touched);
}

void EventSystem::ProcessPress(std::optional<RaycastHit> const& hit)
{
    SceneObject* target = hit ? hit->object.Get() : nullptr;
    // Under a canvas group that is not interactable the touch stops (the
    // group still blocks it) but nothing there acts on it: no press, click or drag.
    if (target && !CanvasGroup::AllowsInteraction(*target))
        target = nullptr;
    // m_pointer outlives a touch, so these are reset before the first handler call and handlers
    // see nothing of the previous press.
    m_pointer.eligibleForClick = true;
    m_pointer.dragging = false;
    m_pointer.useDragThreshold = true;
    m_pointer.pressPosition = m_pointer.position;
    m_pointer.pressEventCamera = hit ? hit->camera.Get() : nullptr;
    m_pointer.clickCount = 1;

    HandleEnterExit(target);
    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(m_pointer); });
    if (!pressed)
        pressed = FindHandler<IPointerClickHandler>(target);
    // Comes after OnPointerDown, so an object that selects itself there stays selected.
    DeselectUnless(pressed);
    m_pointer.pointerPress = pressed;
    m_pointer.rawPointerPress = target;
    // Searched from the touched element and not from `pressed`, so a scroll view is found above a
    // button that took the press. Later moves do not change it.
    m_pointer.pointerDrag = FindHandler<IDragHandler>(target);
    Execute<IInitializePotentialDragHandler>(m_pointer.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_pointer); });
}

void EventSystem::ProcessDrag()
{
    SceneObject* drag = m_pointer.pointerDrag.Get();
    if (!drag)
        return;
    if (!m_pointer.dragging) {
        // Straight distance from the press, not per axis: (6, 8) is 10 and starts the drag, (6, 7)
        // is about 9.2 and does not. Once dragging, moving back does not stop it.
        float const moved = (m_pointer.position - m_pointer.pressPosition).Magnitude();
        if (m_pointer.useDragThreshold && moved < DragThreshold)
            return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_pointer); });
        m_pointer.dragging = true;
    }
    SceneObject* pressed = m_pointer.pointerPress.Get();
    // An object that is both pressed and dragged stays pressed. Clearing pointerPress makes this
    // happen once and keeps ProcessRelease from sending a second pointer up.
    if (pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
        m_pointer.eligibleForClick = false;
        m_pointer.pointerPress = nullptr;
        m_pointer.rawPointerPress = nullptr;
    }
    if (m_pointer.delta == engine::Vector2 {})
        return;
    Execute<IDragHandler>(m_pointer.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(m_pointer); });
}

void EventSystem::ProcessRelease(bool canceled, std::optional<RaycastHit> const& hit)
{
    SceneObject* target = hit ? hit->object.Get() : nullptr;
    SceneObject* pressed = m_pointer.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(m_pointer); });
    // Searched from what lies under the finger now, so pressing one child of a button and
    // releasing on another still clicks the button.
    SceneObject* clickHandler = FindHandler<IPointerClickHandler>(target);
    if (!canceled && pressed && pressed == clickHandler && m_pointer.eligibleForClick)
        Execute<IPointerClickHandler>(m_pointer.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(m_pointer); });
    if (m_pointer.dragging)
        Execute<IEndDragHandler>(m_pointer.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_pointer); });
    // Cleared after the calls above, whose handlers may still read these fields.
    m_pointer.eligibleForClick = false;
    m_pointer.pointerPress = nullptr;
    m_pointer.rawPointerPress = nullptr;
    m_pointer.dragging = false;
    m_pointer.pointerDrag = nullptr;
    HandleEnterExit(nullptr);
}

void EventSystem::HandleEnterExit(SceneObject* entered)
{
    SceneObject* previous = m_pointer.pointerEnter.Get();
    if (previous == entered)
        return;
    m_pointer.pointerEnter = entered;
    // Leave what the finger left, enter what it reached; ancestors shared by
    // both stay entered.
    for (SceneObject* at = previous; at && !IsAncestorOrSelf(at, entered); at = at->Parent())
        Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(m_pointer); });
    // Moving from one child of a panel to its sibling exits the first and enters the second, while
    // the panel gets neither call. Both walks go from the inner object outwards.
    for (SceneObject* at = entered; at && !IsAncestorOrSelf(at, previous); at = at->Parent())
        Execute<IPointerEnterHandler>(at, [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_pointer); });
}

}
