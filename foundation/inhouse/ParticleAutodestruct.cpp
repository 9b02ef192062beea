#include "foundation/inhouse/ParticleAutodestruct.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace Pellorin {

void ParticleAutodestruct::OnCreate()
{
    particles.clear();
    for (auto* system : GetComponentsInChildren<platform::anim::ParticleSystem>(platform::engine::IncludeInactive::Yes))
        particles.emplace_back(system);
}

void ParticleAutodestruct::OnEnable()
{
    OnVfxStart();
}

float ParticleAutodestruct::LongestPlayTime() const
{
    float longest = 0.0f;
    for (auto const& system : particles) {
        if (system && system->Object().ActiveInHierarchy())
            longest = std::max(longest, system->LongestPlayTime());
    }
    return longest;
}

platform::engine::Routine ParticleAutodestruct::OnVfxWorking()
{
    float wait = isDefineLifeTime ? lifeTime : LongestPlayTime();
    WillEndAfter(wait);
    // Nothing to wait for still ends on the next frame, not inside the enable step.
    if (wait > 0.0f)
        co_await platform::engine::WaitSeconds(wait);
    else
        co_await platform::engine::NextFrame();
}

}
