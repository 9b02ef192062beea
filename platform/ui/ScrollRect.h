#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <optional>

namespace platform::ui {

// A scroll view: a content rectangle moved inside a viewport by dragging.
// - A drag moves the content with the finger along the enabled axes.
// - Movement types: Unrestricted lets the content go anywhere; Clamped keeps
//   it covering the viewport; Elastic lets it go past and springs it back
//   over `elasticity` seconds after release.
// - With inertia the content keeps the drag's velocity after release,
//   slowing by `decelerationRate` per second; StopMovement ends that.
// - The drag steps are virtual: paged and recycling lists extend them.
// Positions are the content's anchored position; the velocity is in its
// units per second. onValueChanged carries the normalized position.
class ScrollRect : public engine::Component
    , public IInitializePotentialDragHandler
    , public IBeginDragHandler
    , public IDragHandler
    , public IEndDragHandler {
public:
    enum class MovementType {
        Unrestricted,
        Elastic,
        Clamped,
    };

    UiEvent<engine::Vector2> onValueChanged;

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    // The viewport; the scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType type) { m_movementType = type; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds);
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate);

    engine::Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(engine::Vector2 velocity);
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    // 0 at the left / bottom end, 1 at the right / top end.
    engine::Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(engine::Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnDisable() override;
    // Inertia, spring-back and the velocity of a drag, after the frame's updates.
    void OnLateFrame() override;

    // The content's place (anchored position) in the viewport's local units.
    void SetContentAnchoredPosition(engine::Vector2 position);
    // How far the content must move to be within bounds after moving by `delta`.
    engine::Vector2 CalculateOffset(engine::Vector2 delta) const;

private:
    struct Bounds {
        engine::Vector2 min;
        engine::Vector2 max;
    };
    Bounds ViewBounds() const;
    void SetNormalizedPositionOnAxis(int axis, float value);
    Bounds ContentBounds() const;
    // ContentBounds for a content and viewport without rotation, worked out
    // without the rotations' arithmetic; none when something is rotated or
    // not finite.
    std::optional<Bounds> UnrotatedContentBounds() const;
    void FitToView(Bounds& bounds, engine::Vector2 pivot) const;
    std::optional<engine::Vector2> LocalCursor(PointerEventData const& data) const;

    engine::Ref<RectTransform> m_content;
    engine::Ref<RectTransform> m_viewport;
    bool m_horizontal { true };
    bool m_vertical { true };
    MovementType m_movementType { MovementType::Elastic };
    float m_elasticity { 0.1f };
    bool m_inertia { true };
    float m_decelerationRate { 0.135f };

    // What the content and the viewport were the last time the content lay
    // within bounds and at rest: while none of it changed, the late step
    // has nothing to work out.
    struct Settled {
        RectTransform const* content;
        RectTransform const* viewport;
        Rect contentRect;
        Rect viewRect;
        MovementType movementType;
        bool horizontal;
        bool vertical;
        std::uint64_t transformStamp;
    };
    bool StillSettled(RectTransform const& content) const;
    std::optional<Settled> m_settled;

    engine::Vector2 m_velocity;
    bool m_dragging { false };
    engine::Vector2 m_pointerStartCursor;
    engine::Vector2 m_contentStartPosition;
    engine::Vector2 m_previousPosition;
};

}
