#pragma once

#include "platform/engine/Transform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Rect.h"

#include <array>
#include <string_view>

namespace platform::ui {

// A rectangle on top of the engine's transform, made with
// Engine::CreateObject<RectTransform>.
//
// The layout rule, the same for every rectangle:
// - Its parent rectangle P is the rect of the nearest parent that is a
//   RectTransform; a rectangle without one has an empty parent rectangle
//   (size 0, at the origin) unless a root canvas drives it (Canvas.h).
// - Anchors are fractions of P: anchor min and max mark two points of P.
// - Its size is P.size × (anchorMax − anchorMin) + sizeDelta, so with equal
//   anchors the size is the size delta and with spread anchors the size
//   delta is what it adds to (or takes from) the anchored span.
// - Its pivot is a fraction of its own rectangle; the rect in local units is
//   (−pivot × size, size).
// - Its local position is the anchor reference point — the point of P at
//   anchorMin + (anchorMax − anchorMin) × pivot — plus the anchored
//   position; z is the anchored position's z.
// The anchored position is the stored value: when P changes size the local
// position follows; when someone sets the local position (a tween), the
// anchored position is worked out back from it. Children are laid out again
// whenever this rectangle changes. Non-finite values are refused with a log
// line, so a NaN never reaches a stored position.
class RectTransform : public engine::Transform {
public:
    engine::Vector2 AnchorMin() const { return m_anchorMin; }
    void SetAnchorMin(engine::Vector2 anchor);
    engine::Vector2 AnchorMax() const { return m_anchorMax; }
    void SetAnchorMax(engine::Vector2 anchor);
    engine::Vector2 Pivot() const { return m_pivot; }
    void SetPivot(engine::Vector2 pivot);
    engine::Vector2 SizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(engine::Vector2 size);
    engine::Vector2 AnchoredPosition() const { return { m_anchoredPosition.x, m_anchoredPosition.y }; }
    // Keeps z.
    void SetAnchoredPosition(engine::Vector2 position);
    engine::Vector3 AnchoredPosition3D() const { return m_anchoredPosition; }
    void SetAnchoredPosition3D(engine::Vector3 position);

    // The lower-left corner relative to the lower-left anchor, and the
    // upper-right corner relative to the upper-right anchor.
    engine::Vector2 OffsetMin() const;
    void SetOffsetMin(engine::Vector2 offset);
    engine::Vector2 OffsetMax() const;
    void SetOffsetMax(engine::Vector2 offset);

    // The rect in local units (pivot at the origin).
    Rect GetRect() const;
    engine::Vector2 RectSize() const;
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in local units and in world space, in the order bottom-left,
    // top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> GetLocalCorners() const;
    std::array<engine::Vector3, 4> GetWorldCorners() const;

    // The transform as a rectangle, or null: a remembered cast per transform
    // class, since layout and touch routing ask on every level they walk.
    static RectTransform* AsRect(engine::Transform& transform) { return engine::ComponentAs<RectTransform>(&transform); }
    static RectTransform const* AsRect(engine::Transform const& transform)
    {
        return engine::ComponentAs<RectTransform const>(const_cast<engine::Transform*>(&transform));
    }

    RectTransform* ParentRect() const;
    // The parent's rect (local units of the parent), or the empty rect.
    Rect ParentRectValue() const;
    // The size of the root canvas rectangle this one is under (zero when none).
    engine::Vector2 CanvasSize() const;

    // Re-applies the layout rule to this rectangle and everything below it.
    void Relayout();

    // The UI components on this object, noted by each of them when created,
    // so touch routing reads them without searching the components (a
    // handle reads empty once its component is destroyed).
    struct UiParts {
        engine::Ref<Graphic> graphic;
        engine::Ref<Canvas> canvas;
        engine::Ref<RectMask2D> mask;
        int canvasGroups { 0 };
    };
    UiParts& Parts() { return m_parts; }
    UiParts const& Parts() const { return m_parts; }

protected:
    void OnCreate() override;
    void OnParentChanged() override;
    void OnLocalChanged() override;

private:
    void SetLayoutValue(engine::Vector2& field, engine::Vector2 value, std::string_view what);
    // The rect, anchor reference and local position for a given parent rect.
    Rect RectIn(Rect const& parent) const;
    engine::Vector2 AnchorReference() const;
    engine::Vector2 AnchorReferenceIn(Rect const& parent) const;
    void ApplyPosition();
    void ApplyPositionIn(Rect const& parent);
    void LayOutIn(Rect const& parent);
    // The rect is kept once worked out, and laid anew wherever the layout
    // rule runs (a value changed, a new parent), so reading it costs no walk
    // up to the root.
    void Remember(Rect const& rect) const;
    void RememberRects(Rect const& parent);

    engine::Vector2 m_anchorMin { 0.5f, 0.5f };
    engine::Vector2 m_anchorMax { 0.5f, 0.5f };
    engine::Vector2 m_pivot { 0.5f, 0.5f };
    engine::Vector2 m_sizeDelta { 100.0f, 100.0f };
    engine::Vector3 m_anchoredPosition;
    bool m_applying { false };
    mutable Rect m_rect;
    mutable engine::SceneObject const* m_rectParent { nullptr };
    mutable bool m_rectKnown { false };
    UiParts m_parts;
};

}
