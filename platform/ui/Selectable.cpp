/*
 * Turns pointer events and the interactable switch into a selection state, and fades the target
 * graphic to that state's tint. Handlers and setters store their change and then call
 * EvaluateAndTransition, which works the state out afresh and hands it to the virtual
 * DoStateTransition. An unchanged state is passed on only when the update is instant. Disabling
 * the control bypasses this path and resets it to Normal directly.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

void Selectable::SetInteractable(bool interactable)
{
    if (m_interactable == interactable)
        return;
    m_interactable = interactable;
    // A press does not survive being switched off: switched on again with the pointer still
    // inside, the control shows Highlighted, not Pressed.
    if (!interactable)
        m_pointerDown = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Selectable::SetColors(ColorBlock const& colors)
{
    m_colors = colors;
    // The state is the same but its colour may not be, so the instant flag is needed to get past
    // the check for an unchanged state.
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_targetGraphic = graphic;
    EvaluateAndTransition(true);
}

void Selectable::OnCreate()
{
    // The graphic on the same object is the usual target.
    if (!m_targetGraphic)
        m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    EvaluateAndTransition(true);
}

void Selectable::OnDisable()
{
    m_pointerDown = false;
    m_pointerInside = false;
    m_state = SelectionState::Normal;
    // Called directly because EvaluateAndTransition does nothing for an inactive control, and
    // Evaluate would give Disabled instead of Normal.
    DoStateTransition(m_state, true);
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Unlike the press, the release is not gated by IsInteractable, so a control blocked in
    // mid-press does not stay down.
    m_pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_pointerInside = false;
    EvaluateAndTransition(false);
}

SelectionState Selectable::Evaluate() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    // Pressed needs both flags: sliding off while held gives Normal, and sliding back on gives
    // Pressed again.
    if (m_pointerDown && m_pointerInside)
        return SelectionState::Pressed;
    if (m_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant)
{
    if (!IsActiveAndEnabled())
        return;
    SelectionState const state = Evaluate();
    if (state == m_state && !instant)
        return;
    m_state = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    if (m_transition != Transition::ColorTint)
        return;
    Graphic* graphic = m_targetGraphic.Get();
    if (!graphic)
        return;
    engine::Color color;
    switch (state) {
    case SelectionState::Normal:
        color = m_colors.normalColor;
        break;
    case SelectionState::Highlighted:
        color = m_colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        color = m_colors.pressedColor;
        break;
    case SelectionState::Selected:
        color = m_colors.selectedColor;
        break;
    case SelectionState::Disabled:
        color = m_colors.disabledColor;
        break;
    }
    // The multiplier scales alpha too: at 0.5, an opaque tint becomes half transparent.
    float const m = m_colors.colorMultiplier;
    graphic->CrossFadeColor({ color.r * m, color.g * m, color.b * m, color.a * m }, instant ? 0.0f : m_colors.fadeDuration, true, true);
}

}
