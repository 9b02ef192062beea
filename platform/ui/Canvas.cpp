/*
 * Lays out root canvases to match the screen and answers which canvas, camera and sorting order
 * apply to nested ones. Setters and enabling call Refresh directly; OnFrame calls it when the
 * screen or scale differs from what was last applied, or on each frame in camera mode. The walks
 * up the tree go through Of, while OnFrame relies on answers that FollowStructure keeps until this
 * canvas's line of parents changes.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"

#include <cmath>

namespace platform::ui {

using engine::Vector2;
using engine::Vector3;

void Canvas::SetRenderMode(RenderMode mode)
{
    m_renderMode = mode;
    // Marks the layout as not applied. If Refresh returns early, as it does for a nested canvas,
    // OnFrame still sees a difference once this canvas becomes a root.
    m_appliedScale = -1.0f;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    m_worldCamera = camera;
    m_appliedScale = -1.0f;
    Refresh();
}

void Canvas::SetPlaneDistance(float distance)
{
    if (!AcceptFinite(distance, "Canvas", "plane distance"))
        return;
    m_planeDistance = distance;
    m_appliedScale = -1.0f;
    Refresh();
}

void Canvas::OnCreate()
{
    if (auto* rect = RectTransform::AsRect(GetTransform()))
        rect->Parts().canvas = this;
    Refresh();
}

Canvas* Canvas::Of(engine::SceneObject const& object)
{
    return object.GetComponentInParent<Canvas>();
}

bool Canvas::IsRootCanvas() const
{
    engine::SceneObject const* parent = Object().Parent();
    // The search starts at the parent because Of would find this canvas itself.
    return !parent || !Of(*parent);
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    while (engine::SceneObject const* parent = root->Object().Parent()) {
        Canvas* above = Of(*parent);
        if (!above)
            break;
        root = above;
    }
    return root;
}

// A nested canvas with order 7 below a root with order 2 yields 2, or 7 once it overrides sorting.
int Canvas::EffectiveSortingOrder()
{
    for (Canvas* canvas = this; canvas;) {
        if (canvas->m_overrideSorting || canvas->IsRootCanvas())
            return canvas->m_sortingOrder;
        // The parent exists here, since a canvas without one is a root and has returned above.
        canvas = Of(*canvas->Object().Parent());
    }
    return m_sortingOrder;
}

float Canvas::ScaleFactor() const
{
    if (auto const* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        return scaler->ScaleFactor();
    return 1.0f;
}

Camera* Canvas::EventCamera()
{
    // The root's mode and camera decide; those set on a nested canvas are not looked at.
    Canvas* root = RootCanvas();
    switch (root->m_renderMode) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->WorldCamera();
    case RenderMode::WorldSpace:
        return root->WorldCamera() ? root->WorldCamera() : Camera::Main();
    }
    return nullptr;
}

bool Canvas::IsDrawn() const
{
    for (Canvas const* canvas = this; canvas;) {
        if (!canvas->IsActiveAndEnabled())
            return false;
        engine::SceneObject const* parent = canvas->Object().Parent();
        canvas = parent ? Of(*parent) : nullptr;
    }
    return true;
}

void Canvas::FollowStructure()
{
    auto const stamp = GetEngine().StructureStamp();
    if (stamp == m_structureSeen && m_structureSeen != 0)
        return;
    // Something in the engine changed, but perhaps not here. Storing the new stamp even when the
    // line is the same lets the next frame stop at the cheap test above. A stamp of 0 means
    // nothing has been looked up yet.
    bool const same = m_structureSeen != 0 && LineUnchanged();
    m_structureSeen = stamp;
    if (same)
        return;
    m_line.clear();
    for (engine::SceneObject const* object = &Object(); object; object = object->Parent())
        m_line.push_back({ object, object->ComponentsStamp() });
    m_isRoot = IsRootCanvas();
    m_scaler = GetComponent<CanvasScaler>();
}

bool Canvas::LineUnchanged() const
{
    std::size_t at = 0;
    for (engine::SceneObject const* object = &Object(); object; object = object->Parent(), ++at) {
        // The size test comes first so that a line that has grown is not read past its end.
        if (at == m_line.size() || m_line[at].object != object || m_line[at].componentsStamp != object->ComponentsStamp())
            return false;
    }
    // A walk that ends early means the line got shorter: two objects now against three recorded is
    // a change.
    return at == m_line.size();
}

void Canvas::OnFrame()
{
    if (m_renderMode == RenderMode::WorldSpace)
        return;
    // Asked every frame of every canvas: the tree walks wait for a change of structure.
    FollowStructure();
    if (!m_isRoot)
        return;
    auto const* scaler = m_scaler.Get();
    float const scale = scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : 1.0f;
    auto const& screen = GetEngine().Screen();
    // Camera mode refreshes regardless, because the applied values don't record the camera's
    // position, rotation or lens.
    if (screen.width != m_appliedWidth || screen.height != m_appliedHeight || scale != m_appliedScale || m_renderMode == RenderMode::ScreenSpaceCamera)
        Refresh();
}

void Canvas::Refresh()
{
    auto* rect = RectTransform::AsRect(GetTransform());
    if (!rect || !IsRootCanvas() || m_renderMode == RenderMode::WorldSpace)
        return;
    auto const& screen = GetEngine().Screen();
    float scale = ScaleFactor();
    // Written as a negation so that NaN fails too; the scale divides the size below.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        scale = 1.0f;
    float const width = static_cast<float>(screen.width);
    float const height = static_cast<float>(screen.height);
    rect->SetAnchorMin({ 0.0f, 0.0f });
    rect->SetAnchorMax({ 0.0f, 0.0f });
    rect->SetPivot({ 0.5f, 0.5f });
    // With both anchors on one point, the size delta is the whole size: 1080 x 1920 at scale 2
    // gives 540 x 960.
    rect->SetSizeDelta({ width / scale, height / scale });

    Camera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (camera && height > 0.0f) {
        Vector3 const forward = camera->GetTransform().Rotation() * Vector3::Forward();
        // World units per screen pixel at the plane: orthographic size 9.6 on 1920 pixels gives
        // 19.2 / 1920 = 0.01. In perspective it grows with the plane distance, and dividing by 360
        // both halves the angle and helps turn it into radians.
        float worldPerPixel;
        if (camera->Orthographic())
            worldPerPixel = 2.0f * camera->OrthographicSize() / height;
        else
            worldPerPixel = 2.0f * m_planeDistance * std::tan(camera->FieldOfView() * 3.14159265358979f / 360.0f) / height;
        rect->SetRotation(camera->GetTransform().Rotation());
        rect->SetPosition(camera->GetTransform().Position() + forward * m_planeDistance);
        // The size was divided by scale, so multiplying it back here makes the canvas fill the
        // view's height whatever the scale.
        float const s = scale * worldPerPixel;
        rect->SetLocalScale({ s, s, s });
    } else {
        rect->SetLocalRotation(engine::Quaternion::Identity());
        rect->SetLocalScale({ scale, scale, scale });
        // The pivot is the centre, so half the screen size puts the lower left corner at the
        // origin.
        rect->SetAnchoredPosition3D({ width * 0.5f, height * 0.5f, 0.0f });
    }
    m_appliedWidth = screen.width;
    m_appliedHeight = screen.height;
    m_appliedScale = scale;
}

}
