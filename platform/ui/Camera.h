#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <optional>

namespace platform::ui {

// Rays from a camera have a unit direction.
using Ray = engine::Ray;

// A camera looking along its object's forward axis (+z when unrotated), with
// x to the right and y up, over the whole screen. Headless: it renders
// nothing, but its projection is real, so the conversions between world,
// viewport (0..1 from the bottom left) and screen (pixels from the bottom
// left) points are the ones the game computes with.
//
// The main camera is the first active, enabled camera whose object is
// tagged "MainCamera".
class Camera : public engine::Component {
public:
    static constexpr char const* MainCameraTag = "MainCamera";
    static Camera* Main();

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    // Vertical field of view in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance);
    // Width / height: the screen's unless set; ResetAspect goes back to it.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspect.reset(); }
    float PixelWidth() const;
    float PixelHeight() const;

    engine::Vector3 WorldToViewportPoint(engine::Vector3 world) const;
    engine::Vector3 ViewportToWorldPoint(engine::Vector3 viewport) const;
    // Screen points carry z as the distance along the camera's forward axis.
    engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen) const;
    engine::Vector3 ScreenToViewportPoint(engine::Vector3 screen) const;
    engine::Vector3 ViewportToScreenPoint(engine::Vector3 viewport) const;
    Ray ScreenPointToRay(engine::Vector2 screen) const;

private:
    bool m_orthographic { false };
    float m_orthographicSize { 5.0f };
    float m_fieldOfView { 60.0f };
    float m_nearClipPlane { 0.3f };
    std::optional<float> m_aspect;
};

}
