/*
 * Turns an object a little each frame, in proportion to the frame's time.
 */
#include "foundation/inhouse/KeepToRotation.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>

namespace Pellorin {

using namespace platform::engine;

void KeepToRotation::OnFrame()
{
    Vector3 const step = angularyVelocity * GetEngine().GetTime().DeltaTime();
    if (!std::isfinite(step.x) || !std::isfinite(step.y) || !std::isfinite(step.z)) {
        platform::Log::Warning("KeepToRotation: '" + Object().Path() + "' has a speed that is not a finite number; it stops");
        // With the speed at zero the later frames leave early, so the warning is not repeated each
        // frame.
        angularyVelocity = Vector3::Zero();
        return;
    }
    if (step == Vector3::Zero())
        return;
    Transform& transform = GetTransform();
    // The step stands on the left to turn about the world axes, and normalizing stops rounding
    // errors from piling up.
    transform.SetRotation((Quaternion::Euler(step) * transform.Rotation()).Normalized());
}

}
