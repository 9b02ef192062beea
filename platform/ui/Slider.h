#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform::ui {

// A value between a minimum and a maximum, set by code or by the finger:
// a press moves the value to the point pressed and a drag follows the
// finger, along the slider's own rectangle in its direction. The value is
// always kept within [min, max] (rounded with whole numbers); a non-finite
// value is refused. The fill rectangle spans the filled share and the handle
// sits at its end.
class Slider : public Selectable
    , public IDragHandler
    , public IInitializePotentialDragHandler {
public:
    enum class Direction {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    UiEvent<float> onValueChanged;

    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    // Moves the value to the pointer's place on the slider.
    void UpdateDrag(PointerEventData const& data);

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    bool Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }
    int Axis() const { return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1; }

    float m_minValue { 0.0f };
    float m_maxValue { 1.0f };
    bool m_wholeNumbers { false };
    float m_value { 0.0f };
    Direction m_direction { Direction::LeftToRight };
    engine::Ref<RectTransform> m_fillRect;
    engine::Ref<RectTransform> m_handleRect;
};

}
