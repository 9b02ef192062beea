#pragma once

#include "foundation/inhouse/VfxAutodestructBase.h"

#include <optional>

namespace Pellorin {

// An effect that is over after the length of its animation clip: the first
// clip of the animator's current state on layer 0, or else the legacy
// animation's default clip, taken when the object is created. Without
// either it is over on the next frame.
class AnimationAutodestruct : public VfxAutodestructBase {
public:
    // The clip's length in seconds; none without a clip.
    std::optional<float> clip;

protected:
    void OnCreate() override;
    void OnEnable() override;
    platform::engine::Routine OnVfxWorking() override;
};

}
