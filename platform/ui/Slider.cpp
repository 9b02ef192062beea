/*
 * Keeps a value in step with its range, its fill and handle rectangles and the pointer. A press or
 * drag becomes a share from 0 to 1 along the slider's axis, which SetNormalizedValue maps onto the
 * range. Changes to the value go through Set, which clamps, stores, redraws and then notifies if
 * asked. The visuals are placed by anchors alone, worked out from the normalized value.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiMath.h"

#include <cmath>

namespace platform::ui {

namespace {
constexpr std::string_view Who = "Slider";
}

void Slider::SetMinValue(float value)
{
    if (!AcceptFinite(value, Who, "minimum"))
        return;
    m_minValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    if (!AcceptFinite(value, Who, "maximum"))
        return;
    m_maxValue = value;
    // Set brings the value into the new range and notifies only if that changes it. It returns
    // early when the value stays, yet the share may differ: 0.5 is half of 0 to 1 but a quarter of
    // 0 to 2, hence the separate UpdateVisuals.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::ClampValue(float value) const
{
    float clamped = value < m_minValue ? m_minValue : (value > m_maxValue ? m_maxValue : value);
    if (m_wholeNumbers)
        clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify)
{
    if (!AcceptFinite(value, Who, "value"))
        return;
    float const clamped = ClampValue(value);
    // The comparison uses the clamped value, so dragging on past an end does not notify again:
    // with a maximum of 1 and a value of 1, a request for 1.4 stops here.
    if (clamped == m_value)
        return;
    // The value and visuals are up to date before listeners run, so a listener that reads the
    // slider sees the new state.
    m_value = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero below.
    if (m_maxValue == m_minValue)
        return 0.0f;
    return Clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float value)
{
    if (AcceptFinite(value, Who, "normalized value"))
        SetValue(Lerp(m_minValue, m_maxValue, Clamp01(value)));
}

void Slider::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    float const share = NormalizedValue();
    int const axis = Axis();
    if (RectTransform* fill = m_fillRect.Get()) {
        engine::Vector2 min { 0.0f, 0.0f };
        engine::Vector2 max { 1.0f, 1.0f };
        float& low = axis == 0 ? min.x : min.y;
        float& high = axis == 0 ? max.x : max.y;
        // The fill grows from the end where the direction starts. At a share of 0.25 it spans
        // anchors 0 to 0.25, or 0.75 to 1 when reversed.
        if (Reversed())
            low = 1.0f - share;
        else
            high = share;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        engine::Vector2 min { 0.0f, 0.0f };
        engine::Vector2 max { 1.0f, 1.0f };
        // Both anchors get the same place along the axis, so the handle sits at a point there,
        // while across the axis they stay at 0 and 1.
        float const at = Reversed() ? 1.0f - share : share;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::UpdateDrag(PointerEventData const& data)
{
    auto const* rect = RectTransform::AsRect(GetTransform());
    if (!rect)
        return;
    auto const local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera.Get());
    if (!local)
        return;
    Rect const area = rect->GetRect();
    int const axis = Axis();
    float const length = axis == 0 ? area.width : area.height;
    if (length <= 0.0f)
        return;
    // Subtracting the rectangle's near edge makes the share independent of its pivot. With x at
    // -100, a width of 200 and a local point of 50, the share is 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float share = Clamp01(((axis == 0 ? local->x : local->y) - (axis == 0 ? area.x : area.y)) / length);
    if (Reversed())
        share = 1.0f - share;
    SetNormalizedValue(share);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    // The base makes the interactable check too, but its early return would not keep UpdateDrag
    // from moving the value.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    Selectable::OnPointerDown(data);
    UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data)
{
    // The value follows the finger from the first pixel.
    data.useDragThreshold = false;
}

}
