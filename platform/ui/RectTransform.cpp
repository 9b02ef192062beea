/*
 * Works out rectangles from anchors, pivot, size delta and anchored position, and keeps them in
 * step with the transform's local position. Setters refuse values that are not finite; those that
 * change a size or an anchor lay out the whole subtree, while a new anchored position moves only
 * this rectangle, as no rect depends on it. In the other direction, a local position set from
 * outside arrives in OnLocalChanged and is turned back into an anchored position.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiMath.h"

namespace platform::ui {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr std::string_view Who = "RectTransform";
}

void RectTransform::SetLayoutValue(Vector2& field, Vector2 value, std::string_view what)
{
    if (!AcceptFinite(value, Who, what) || field == value)
        return; // refused, or unchanged: the subtree stays as laid out
    field = value;
    Relayout();
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetLayoutValue(m_anchorMin, anchor, "anchor min"); }

void RectTransform::SetAnchorMax(Vector2 anchor) { SetLayoutValue(m_anchorMax, anchor, "anchor max"); }

void RectTransform::SetPivot(Vector2 pivot) { SetLayoutValue(m_pivot, pivot, "pivot"); }

void RectTransform::SetSizeDelta(Vector2 size) { SetLayoutValue(m_sizeDelta, size, "size delta"); }

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    SetAnchoredPosition3D({ position.x, position.y, m_anchoredPosition.z });
}

void RectTransform::SetAnchoredPosition3D(Vector3 position)
{
    if (!AcceptFinite(position, Who, "anchored position"))
        return;
    m_anchoredPosition = position;
    ApplyPosition();
}

Vector2 RectTransform::OffsetMin() const
{
    // The lower-left corner measured from the lower-left anchor: position 10, size delta 100 and
    // pivot 0.5 give -40.
    return AnchoredPosition() - Vector2 { m_sizeDelta.x * m_pivot.x, m_sizeDelta.y * m_pivot.y };
}

Vector2 RectTransform::OffsetMax() const
{
    return AnchoredPosition() + Vector2 { m_sizeDelta.x * (1.0f - m_pivot.x), m_sizeDelta.y * (1.0f - m_pivot.y) };
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    if (!AcceptFinite(offset, Who, "offset min"))
        return;
    // Moves the lower-left corner and leaves OffsetMax as it was. With pivot 0.5, a change of 20
    // takes 20 off the size delta and adds 10 to the position.
    Vector2 const change = offset - OffsetMin();
    m_sizeDelta = m_sizeDelta - change;
    m_anchoredPosition.x += change.x * (1.0f - m_pivot.x);
    m_anchoredPosition.y += change.y * (1.0f - m_pivot.y);
    Relayout();
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    if (!AcceptFinite(offset, Who, "offset max"))
        return;
    // The mirror of SetOffsetMin: the size delta grows by the change, and the pivot's share goes
    // to the position so that OffsetMin stays.
    Vector2 const change = offset - OffsetMax();
    m_sizeDelta = m_sizeDelta + change;
    m_anchoredPosition.x += change.x * m_pivot.x;
    m_anchoredPosition.y += change.y * m_pivot.y;
    Relayout();
}

Vector2 RectTransform::RectSize() const
{
    return GetRect().Size();
}

Rect RectTransform::GetRect() const
{
    // A remembered rect counts only under the parent it was worked out for. Otherwise it is worked
    // out from the parent's rect, which may in turn have to ask further up.
    if (!m_rectKnown || m_rectParent != Object().Parent())
        Remember(RectIn(ParentRectValue()));
    return m_rect;
}

void RectTransform::Remember(Rect const& rect) const
{
    m_rect = rect;
    m_rectParent = Object().Parent();
    m_rectKnown = true;
}

// Refreshes the rects of the subtree without moving anything, unlike LayOutIn, which also sets
// local positions.
void RectTransform::RememberRects(Rect const& parent)
{
    Rect const own = RectIn(parent);
    Remember(own);
    // Laying out runs no game code, so the children stay as they are: walked in place.
    engine::SceneObject const& object = Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto* rect = AsRect(object.Child(i)->GetTransform()))
            rect->RememberRects(own);
    }
}

Rect RectTransform::RectIn(Rect const& parentRect) const
{
    Vector2 const parent = parentRect.Size();
    // The anchors' span of the parent plus the size delta: a parent 400 wide, anchors 0 and 1 and
    // a delta of -20 give 380. With equal anchors the size is the delta itself.
    Vector2 const size { parent.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x, parent.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y };
    // The pivot is the local origin, so a width of 380 with pivot 0.5 starts at x = -190.
    return { -m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y };
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    if (!AcceptFinite(size, Who, "size") || axis < 0 || axis > 1)
        return;
    Vector2 const parent = ParentRectValue().Size();
    // Solves RectIn for the size delta: a size of 300 in a parent 400 wide, anchors 0.25 and 0.75,
    // stores 100.
    if (axis == 0)
        m_sizeDelta.x = size - parent.x * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - parent.y * (m_anchorMax.y - m_anchorMin.y);
    Relayout();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    Rect const r = GetRect();
    // Lower left, upper left, upper right, lower right; callers index by this order.
    return { Vector3 { r.XMin(), r.YMin(), 0.0f }, Vector3 { r.XMin(), r.YMax(), 0.0f },
        Vector3 { r.XMax(), r.YMax(), 0.0f }, Vector3 { r.XMax(), r.YMin(), 0.0f } };
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    for (auto& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

RectTransform* RectTransform::ParentRect() const
{
    engine::Transform* parent = Parent();
    // A parent with a plain transform counts as none, so anchors below it work against an empty
    // rect.
    return parent ? AsRect(*parent) : nullptr;
}

Rect RectTransform::ParentRectValue() const
{
    if (RectTransform const* parent = ParentRect())
        return parent->GetRect();
    return {};
}

Vector2 RectTransform::CanvasSize() const
{
    // The climb ends at the topmost rectangle of an unbroken chain of rectangles.
    RectTransform const* root = this;
    while (RectTransform const* parent = root->ParentRect())
        root = parent;
    return root->RectSize();
}

Vector2 RectTransform::AnchorReference() const
{
    return AnchorReferenceIn(ParentRectValue());
}

Vector2 RectTransform::AnchorReferenceIn(Rect const& parent) const
{
    // The point between the anchors, at the pivot's share, from which the anchored position is
    // measured. A parent from x = -200, 400 wide, with anchors 0 and 1 gives 0 for pivot 0.5 and
    // -200 for pivot 0.
    return { parent.x + parent.width * (m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x),
        parent.y + parent.height * (m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y) };
}

void RectTransform::ApplyPosition()
{
    ApplyPositionIn(ParentRectValue());
}

void RectTransform::ApplyPositionIn(Rect const& parent)
{
    Vector2 const reference = AnchorReferenceIn(parent);
    Vector3 const wanted { reference.x + m_anchoredPosition.x, reference.y + m_anchoredPosition.y, m_anchoredPosition.z };
    if (!(wanted == LocalPosition())) {
        // Keeps OnLocalChanged from working the anchored position out again from the place just
        // derived from it.
        m_applying = true;
        SetLocalPosition(wanted);
        m_applying = false;
    }
}

void RectTransform::Relayout()
{
    LayOutIn(ParentRectValue());
}

// Top down, each rectangle handing its rect to its children, so a subtree is
// laid out in one pass instead of each rectangle walking up to the root again.
void RectTransform::LayOutIn(Rect const& parent)
{
    ApplyPositionIn(parent);
    Rect const own = RectIn(parent);
    Remember(own);
    engine::SceneObject const& object = Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // A child without a rectangle ends the descent, so rectangles below it are not laid out
        // from here.
        if (auto* rect = AsRect(object.Child(i)->GetTransform()))
            rect->LayOutIn(own);
    }
}

void RectTransform::OnCreate()
{
    Relayout();
}

void RectTransform::OnParentChanged()
{
    // The local values are already what the move wanted (kept world or
    // kept local); the anchored position follows them. The rects below take
    // the new parent's size.
    RememberRects(ParentRectValue());
    OnLocalChanged();
}

void RectTransform::OnLocalChanged()
{
    if (m_applying)
        return;
    Vector3 const local = LocalPosition();
    if (!IsFinite(local)) {
        platform::Log::Warning("RectTransform: local position of '" + Object().Name() + "' is not finite; laid out again");
        // The anchored position has not taken the bad value, so the place can be restored from it.
        ApplyPosition();
        return;
    }
    // The reverse of ApplyPositionIn: a local x of 80 with the reference at 50 gives an anchored x
    // of 30, and z passes straight through.
    Vector2 const reference = AnchorReference();
    m_anchoredPosition = { local.x - reference.x, local.y - reference.y, local.z };
}

}
