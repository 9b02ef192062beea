/*
 * Each late frame the live targets are reduced to one box around their positions, which drives
 * both the move towards its centre and the zoom that frames its extent. The zoom needs the camera
 * found by Setup; the move goes on without it. The damping velocity is carried from one frame's
 * move to the next.
 */
#include "foundation/inhouse/MultipleTargetCamera.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Camera.h"
#include "platform/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace Pellorin {

using platform::engine::Transform;
using platform::engine::Vector3;

void MultipleTargetCamera::Setup()
{
    cam = GetComponent<platform::ui::Camera>();
    auto const& screen = GetEngine().Screen();
    // Height over width, the inverse of the camera's Aspect(). It is taken here and not per frame,
    // so a changed screen size needs another Setup().
    if (cam && cam->Orthographic() && screen.width > 0)
        screenAspect = static_cast<float>(screen.height) / static_cast<float>(screen.width);
}

void MultipleTargetCamera::AddTargets(std::vector<Transform*> const& added)
{
    for (Transform* target : added) {
        if (target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.emplace_back(target);
    }
}

void MultipleTargetCamera::RemoveTarget(std::vector<Transform*> const& removed)
{
    // A null in `removed` matches the entries whose target is gone, as Get() gives null for them
    // too.
    for (Transform* target : removed)
        std::erase_if(targets, [&](auto const& held) { return held.Get() == target; });
}

bool MultipleTargetCamera::TargetBox(Box& box) const
{
    bool any = false;
    for (auto const& target : targets) {
        Transform const* live = target.Get();
        if (!live)
            continue;
        Vector3 const p = live->Position();
        // The box starts at the first live target; starting from zeros would pull the world origin
        // into it.
        if (!any) {
            box = { p, p };
            any = true;
            continue;
        }
        box.min = { std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z) };
        box.max = { std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z) };
    }
    return any;
}

void MultipleTargetCamera::OnLateFrame()
{
    Box box;
    if (!enableUpdate || !TargetBox(box))
        return;
    float const deltaTime = GetEngine().GetTime().DeltaTime();
    Move(box, deltaTime);
    Zoom(box, deltaTime);
}

void MultipleTargetCamera::Move(Box const& box, float deltaTime)
{
    Vector3 const centre = (box.min + box.max) * 0.5f;
    Vector3 const wanted = centre + offset;
    Vector3 const moved = platform::ui::SmoothDamp(GetTransform().Position(), wanted, velocity, smoothTime, deltaTime);
    if (!platform::ui::AcceptFinite(moved, "MultipleTargetCamera", "position")) {
        // The damping state goes too, or a bad value could spoil the next frame's step.
        velocity = {};
        return;
    }
    GetTransform().SetPosition(moved);
}

void MultipleTargetCamera::Zoom(Box const& box, float deltaTime)
{
    auto* camera = cam.Get();
    if (!camera)
        return;
    Vector3 const size = box.max - box.min;
    if (camera->Orthographic()) {
        Vector3 const s = size + margin;
        // A box of 8 x 6 units on a 1080 x 1920 screen compares 1.78 with 0.75, so it is fitted by
        // width: 8 / 0.5625 / 2 = 7.11. A single target without margin makes 0 / 0, fails the
        // comparison and gives 0, which the default minSize raises to 1.
        float wanted = screenAspect < s.y / s.x ? s.y / 2.0f : s.x / camera->Aspect() / 2.0f;
        // Clamped as the editor's ranges are read: the minimum first, so a
        // range set the wrong way round cannot misbehave.
        if (wanted < minSize)
            wanted = minSize;
        else if (wanted > maxSize)
            wanted = maxSize;
        camera->SetOrthographicSize(wanted); // a NaN is refused by the camera
        return;
    }
    if (zoomLimiter == 0.0f) {
        platform::Log::Warning("MultipleTargetCamera: zoomLimiter is 0; no zoom");
        return;
    }
    // With the defaults, a box 25 wide is half the limiter: 10 + 30 * 0.5 = 25 degrees.
    float const wanted = maxZoom + (minZoom - maxZoom) * platform::ui::Clamp01(size.x / zoomLimiter);
    float const fov = camera->FieldOfView();
    // Closes a share of the gap equal to deltaTime, 2% at 0.02 s; the clamp stops a frame longer
    // than a second from overshooting.
    camera->SetFieldOfView(fov + (wanted - fov) * platform::ui::Clamp01(deltaTime));
}

}
