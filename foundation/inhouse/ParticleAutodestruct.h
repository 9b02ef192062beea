#pragma once

#include "foundation/inhouse/VfxAutodestructBase.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Pellorin {

// An effect that is over after a fixed life time, or after the longest
// play time (duration + upper start delay + upper start lifetime) of its
// particle systems. Systems on objects that are switched off when the wait
// begins are left out, so a sub-effect switched off for good does not keep
// the effect alive for ever. An effect with no system to wait for is over on
// the next frame. When all its systems play on unscaled time, the wait does.
class ParticleAutodestruct : public VfxAutodestructBase {
public:
    bool isDefineLifeTime { false };
    float lifeTime { 0.0f };
    // The systems of the object and its children, inactive ones included,
    // found when the object is created.
    std::vector<platform::engine::Ref<platform::anim::ParticleSystem>> particles;

    // The longest play time over the systems on active objects; 0 for none.
    float LongestPlayTime() const;
    // Whether every system it waits for plays on unscaled time (then so does the wait).
    bool PlaysUnscaled() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    platform::engine::Routine OnVfxWorking() override;
};

}
