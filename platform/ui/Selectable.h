#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/PointerHandlers.h"

namespace platform::ui {

enum class SelectionState {
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};

enum class Transition {
    None,
    ColorTint,
    SpriteSwap,
    Animation,
};

// The tint of each state, multiplied by `colorMultiplier`, faded over
// `fadeDuration` seconds.
struct ColorBlock {
    engine::Color normalColor { 1.0f, 1.0f, 1.0f, 1.0f };
    engine::Color highlightedColor { 0.9607843f, 0.9607843f, 0.9607843f, 1.0f };
    engine::Color pressedColor { 0.7843137f, 0.7843137f, 0.7843137f, 1.0f };
    engine::Color selectedColor { 0.9607843f, 0.9607843f, 0.9607843f, 1.0f };
    engine::Color disabledColor { 0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f };
    float colorMultiplier { 1.0f };
    float fadeDuration { 0.1f };
};

// Base of the controls a finger works (button, toggle, slider, input field,
// scroll bar). Its visual state follows the pointer: pressed while the
// finger is down on it, highlighted while it is over it, disabled while it
// is not interactable — its own switch off, or a canvas group above it
// switched off. In colour-tint mode the target graphic cross-fades to the
// state's colour × multiplier.
//
// The pointer steps and DoStateTransition are virtual: controls of the game
// extend them and call the base.
class Selectable : public engine::Component
    , public IPointerDownHandler
    , public IPointerUpHandler
    , public IPointerEnterHandler
    , public IPointerExitHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Its own switch, the canvas groups above, and active and enabled.
    bool IsInteractable() const;

    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    ColorBlock const& Colors() const { return m_colors; }
    void SetColors(ColorBlock const& colors);
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const { return m_state; }
    bool IsPointerDown() const { return m_pointerDown; }
    bool IsPointerInside() const { return m_pointerInside; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

    // A canvas group above changed; the disabled look follows.
    void OnCanvasGroupChanged() { EvaluateAndTransition(false); }

protected:
    // A control that overrides these calls them.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant);

private:
    SelectionState Evaluate() const;

    bool m_interactable { true };
    Transition m_transition { Transition::ColorTint };
    ColorBlock m_colors;
    engine::Ref<Graphic> m_targetGraphic;
    SelectionState m_state { SelectionState::Normal };
    bool m_pointerDown { false };
    bool m_pointerInside { false };
};

}
