/*
 * Moves a content rectangle inside a viewport, by drag, by code, and by coasting or springing back
 * after a release. Drag events place the content from where the drag began, and OnLateFrame
 * measures the speed during a drag and moves the content once it ends. Positions are set through
 * SetContentAnchoredPosition, which holds locked axes still and reports changes. Edges are judged
 * in the viewport's local units: CalculateOffset tells how far the content must move to close a
 * gap. Once at rest, m_settled lets later frames skip that work.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Engine.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiMath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace platform::ui {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr std::string_view Who = "ScrollRect";

// Rubber band: the further past the edge, the less the content follows.
float RubberDelta(float overStretching, float viewSize)
{
    // An empty view would divide by zero below.
    if (viewSize == 0.0f)
        return 0.0f;
    float const sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows ever more slowly and stays below the view size. For 100 past the edge of a 200 view:
    // 100 × 0.55 / 200 = 0.275, and (1 - 1 / 1.275) × 200 is about 43.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize * sign;
}
}

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* viewport = m_viewport.Get())
        return viewport;
    // Without a viewport of its own the object's rectangle serves, and the result is null when its
    // transform is not a rectangle.
    return RectTransform::AsRect(GetTransform());
}

void ScrollRect::SetElasticity(float seconds)
{
    // A refused value leaves the old one in place, here and in the setters below.
    if (AcceptFinite(seconds, Who, "elasticity"))
        m_elasticity = seconds;
}

void ScrollRect::SetDecelerationRate(float rate)
{
    if (AcceptFinite(rate, Who, "deceleration rate"))
        m_decelerationRate = rate;
}

void ScrollRect::SetVelocity(Vector2 velocity)
{
    if (AcceptFinite(velocity, Who, "velocity"))
        m_velocity = velocity;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const
{
    RectTransform const* viewport = Viewport();
    if (!viewport)
        return {};
    Rect const r = viewport->GetRect();
    return { r.Min(), r.Max() };
}

// Takes the content's corners through world space into the viewport's units, so a rotated content
// gives the upright box around it. Without content or viewport the bounds are empty.
ScrollRect::Bounds ScrollRect::ContentBounds() const
{
    RectTransform const* content = m_content.Get();
    RectTransform const* viewport = Viewport();
    if (!content || !viewport)
        return {};
    // Starts inside out, so the first corner sets both min and max.
    Bounds bounds { { INFINITY, INFINITY }, { -INFINITY, -INFINITY } };
    for (Vector3 corner : content->GetWorldCorners()) {
        Vector3 const local = viewport->InverseTransformPoint(corner);
        bounds.min = { std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y) };
        bounds.max = { std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y) };
    }
    FitToView(bounds, content->Pivot());
    return bounds;
}

// A cheaper form of ContentBounds for the case without rotations. An empty result means that the
// caller has to use ContentBounds instead.
std::optional<ScrollRect::Bounds> ScrollRect::UnrotatedContentBounds() const
{
    RectTransform const* content = m_content.Get();
    RectTransform const* viewport = Viewport();
    if (!content || !viewport)
        return Bounds {};
    Quaternion const contentRotation = content->Rotation();
    Quaternion const viewRotation = viewport->Rotation();
    // With x, y and z at zero nothing turns, whether w is 1 or -1, so w needs only to be finite.
    auto unrotated = [](Quaternion const& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && std::isfinite(q.w); };
    if (!unrotated(contentRotation) || !unrotated(viewRotation))
        return std::nullopt;
    Vector3 const contentScale = content->LossyScale();
    Vector3 const contentPosition = content->Position();
    Vector3 const viewScale = viewport->LossyScale();
    Vector3 const viewPosition = viewport->Position();
    Bounds bounds { { INFINITY, INFINITY }, { -INFINITY, -INFINITY } };
    auto const corners = content->GetLocalCorners();
    // Without rotations each axis of a corner depends on that axis alone, so
    // the bottom-left and top-right corners hold every value the four give,
    // met in the same order: the same bounds for half the work.
    for (Vector3 const corner : { corners[0], corners[2] }) {
        // The same steps as through the world, the rotations left out: each
        // would add only zeros, as long as what it rotates is finite.
        Vector3 const scaled = Vector3::Scale(contentScale, corner);
        Vector3 const fromView = (scaled + contentPosition) - viewPosition;
        // Infinity times zero is NaN, so with such values the left-out rotations could have
        // changed the result.
        if (!IsFinite(scaled) || !IsFinite(fromView))
            return std::nullopt;
        Vector3 const local = Vector3::InverseScale(fromView, viewScale);
        bounds.min = { std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y) };
        bounds.max = { std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y) };
    }
    FitToView(bounds, content->Pivot());
    return bounds;
}

void ScrollRect::FitToView(Bounds& bounds, Vector2 pivot) const
{
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Bounds const view = ViewBounds();
    auto fit = [](float& min, float& max, float viewMin, float viewMax, float pivotShare) {
        // For a view 100 wide and content from -20 to 20 the excess is 60. With a pivot of 0.25
        // the content then counts as -35 to 65, exactly the view's width.
        float const excess = (viewMax - viewMin) - (max - min);
        if (excess > 0.0f) {
            min -= excess * pivotShare;
            max += excess * (1.0f - pivotShare);
        }
    };
    fit(bounds.min.x, bounds.max.x, view.min.x, view.max.x, pivot.x);
    fit(bounds.min.y, bounds.max.y, view.min.y, view.max.y, pivot.y);
}

// Gives what must be added, after moving the content by delta, to close a gap between its edge and
// the view's. For a view of 0 to 100 and content of -50 to 150, a delta of 70 gives 20 to 220 and
// an offset of -20. Unrestricted movement and locked axes get no offset.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    if (m_movementType == MovementType::Unrestricted || !m_content)
        return {};
    Bounds const view = ViewBounds();
    // The bounds without rotations match the full ones up to the sign of a
    // zero, which adding a delta that is not -0 wipes out: the offset is the same.
    auto notNegativeZero = [](float value) { return value != 0.0f || !std::signbit(value); };
    std::optional<Bounds> unrotated;
    if (notNegativeZero(delta.x) && notNegativeZero(delta.y))
        unrotated = UnrotatedContentBounds();
    Bounds content = unrotated ? *unrotated : ContentBounds();
    Vector2 offset;
    // FitToView has made the content at least as wide as the view, so, rounding aside, a gap can
    // open on one side at a time.
    auto axis = [](float min, float max, float viewMin, float viewMax) {
        if (min > viewMin)
            return viewMin - min;
        if (max < viewMax)
            return viewMax - max;
        return 0.0f;
    };
    if (m_horizontal)
        offset.x = axis(content.min.x + delta.x, content.max.x + delta.x, view.min.x, view.max.x);
    if (m_vertical)
        offset.y = axis(content.min.y + delta.y, content.max.y + delta.y, view.min.y, view.max.y);
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_content.Get();
    if (!content || !AcceptFinite(position, Who, "content position"))
        return;
    Vector2 const current = content->AnchoredPosition();
    // A locked axis keeps its current value, whatever the caller asked for.
    if (!m_horizontal)
        position.x = current.x;
    if (!m_vertical)
        position.y = current.y;
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    // Invoked after the move, so the reported position is the new one; an unchanged position
    // returns above without an event.
    onValueChanged.Invoke(NormalizedPosition());
}

// On each axis 0 means the lower edges meet and 1 the upper edges. With a view of 0 to 100 and
// content of -50 to 250 the range is 200, so the position is 50 / 200 = 0.25.
Vector2 ScrollRect::NormalizedPosition() const
{
    Bounds const view = ViewBounds();
    Bounds const content = ContentBounds();
    auto axis = [](float contentMin, float contentMax, float viewMin, float viewMax) {
        float const range = (contentMax - contentMin) - (viewMax - viewMin);
        // Content that just fits has no range to divide by, so the answer is one end or the other.
        if (std::fabs(range) < 1e-4f)
            return viewMin > contentMin ? 1.0f : 0.0f;
        return (viewMin - contentMin) / range;
    };
    return { axis(content.min.x, content.max.x, view.min.x, view.max.x), axis(content.min.y, content.max.y, view.min.y, view.max.y) };
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    // The axes are set one after the other, so listeners can be called twice, the first time with
    // only x moved.
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(1, value); }

void ScrollRect::SetNormalizedPositionOnAxis(int axis, float value)
{
    RectTransform* content = m_content.Get();
    if (!content || !AcceptFinite(value, Who, "normalized position"))
        return;
    auto on = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    float const range = (on(bounds.max) - on(bounds.min)) - (on(view.max) - on(view.min));
    // The inverse of NormalizedPosition: with a view starting at 0 and a range of 200, a value of
    // 0.25 wants the content's lower edge at -50. The value is not clamped, so 1.5 goes past the
    // edge.
    float const wantedMin = on(view.min) - value * range;
    Vector2 position = content->AnchoredPosition();
    on(position) += wantedMin - on(bounds.min);
    // Set by code, so it moves even along an axis the finger may not scroll.
    bool& enabled = axis == 0 ? m_horizontal : m_vertical;
    bool const was = enabled;
    enabled = true;
    SetContentAnchoredPosition(position);
    enabled = was;
}

std::optional<Vector2> ScrollRect::LocalCursor(PointerEventData const& data) const
{
    RectTransform const* viewport = Viewport();
    if (!viewport)
        return std::nullopt;
    // Measured in the viewport rather than the content, since the content moves with the drag and
    // would shift the readings.
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, data.position, data.pressEventCamera.Get());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    // Stops the content from coasting before a drag begins.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !m_content)
        return;
    auto const cursor = LocalCursor(data);
    if (!cursor)
        return;
    m_pointerStartCursor = *cursor;
    m_contentStartPosition = m_content->AnchoredPosition();
    // Starts the speed measurement here, so movement from before the drag does not count.
    m_previousPosition = m_contentStartPosition;
    // Set last, so OnDrag runs only with a valid start cursor and start position.
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!m_dragging || !IsActiveAndEnabled() || !m_content)
        return;
    auto const cursor = LocalCursor(data);
    if (!cursor)
        return;
    // Worked out from the start of the drag and not from the last event, so the rubber band's
    // shortening does not add up from event to event.
    Vector2 position = m_contentStartPosition + (*cursor - m_pointerStartCursor);
    // The bounds are those of the content where it is now, so the delta has to be taken from its
    // current position.
    Vector2 const offset = CalculateOffset(position - m_content->AnchoredPosition());
    position = position + offset;
    // The offset has put the content at the edge, and this lets part of the pull back in. For 100
    // past the lower edge of a 200 view the offset is -100 and the content ends about 43 past it.
    if (m_movementType == MovementType::Elastic) {
        Bounds const view = ViewBounds();
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, view.max.x - view.min.x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, view.max.y - view.min.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // The velocity is kept, so the content can coast on from here.
    m_dragging = false;
}

void ScrollRect::OnDisable()
{
    m_dragging = false;
    m_velocity = {};
}

// Compares what the offset depends on with the values noted at rest. The transform stamp covers
// moves, and the rects cover size and pivot.
bool ScrollRect::StillSettled(RectTransform const& content) const
{
    if (!m_settled)
        return false;
    auto const& settled = *m_settled;
    RectTransform const* viewport = Viewport();
    // The viewport noted in m_settled is not null, so it must be compared first: only a match
    // makes the calls through the pointer below valid.
    return settled.content == &content && settled.viewport == viewport && settled.movementType == m_movementType && settled.horizontal == m_horizontal
        && settled.vertical == m_vertical && !content.ChangedSince(settled.transformStamp) && !viewport->ChangedSince(settled.transformStamp)
        && content.GetRect() == settled.contentRect && viewport->GetRect() == settled.viewRect;
}

void ScrollRect::OnLateFrame()
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    float const deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
    // The drag speed below is divided by this time.
    if (deltaTime <= 0.0f)
        return;
    if (!m_dragging && m_velocity == Vector2 {} && StillSettled(*content)) {
        m_previousPosition = content->AnchoredPosition();
        return;
    }
    Vector2 const offset = CalculateOffset({});
    // Dropped on every full pass, and noted again only if the content is at rest and inside its
    // edges.
    m_settled.reset();
    if (!m_dragging && offset == Vector2 {} && m_velocity == Vector2 {}) {
        if (RectTransform const* viewport = Viewport())
            m_settled = Settled { content, viewport, content->GetRect(), viewport->GetRect(), m_movementType, m_horizontal, m_vertical,
                GetEngine().TransformStamp() };
    }
    if (!m_dragging && (offset != Vector2 {} || m_velocity != Vector2 {})) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? m_velocity.x : m_velocity.y;
            float const off = axis == 0 ? offset.x : offset.y;
            if (m_movementType == MovementType::Elastic && off != 0.0f) {
                // Past an edge the spring replaces coasting and starts from the speed the content
                // already has.
                p = SmoothDamp(p, p + off, v, m_elasticity, deltaTime);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
            } else if (m_inertia) {
                // The rate is what remains of the speed after one second, whatever the frame rate:
                // at 0.25, a frame of half a second keeps half.
                v *= std::pow(m_decelerationRate, deltaTime);
                // Decay alone would only creep towards zero, and the content counts as settled
                // only at exactly zero.
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
                p += v * deltaTime;
            } else {
                v = 0.0f;
            }
        }
        if (m_movementType == MovementType::Clamped) {
            // The offset above was measured before this move, so the content is moved first,
            // measured again and then pulled back to the edge.
            SetContentAnchoredPosition(position);
            position = content->AnchoredPosition() + CalculateOffset({});
        }
        SetContentAnchoredPosition(position);
    }
    if (m_dragging && m_inertia) {
        Vector2 const now = content->AnchoredPosition();
        // Moving 10 units in 0.02 seconds is a speed of 500, which with an earlier 100 averages to
        // 300. Holding still halves the speed each frame, so a pause before the release takes away
        // the throw.
        Vector2 const moved = (now - m_previousPosition) / deltaTime;
        m_velocity = m_velocity * 0.5f + moved * 0.5f; // smoothed, as a finger jitters
    }
    m_previousPosition = content->AnchoredPosition();
}

}
