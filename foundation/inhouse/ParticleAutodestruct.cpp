#include "foundation/inhouse/ParticleAutodestruct.h"

#include "platform/engine/Engine.h"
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

bool ParticleAutodestruct::PlaysUnscaled() const
{
    bool any = false;
    for (auto const& system : particles) {
        if (!system || !system->Object().ActiveInHierarchy())
            continue;
        if (!system->Main().useUnscaledTime)
            return false;
        any = true;
    }
    return any;
}

platform::engine::Routine ParticleAutodestruct::OnVfxWorking()
{
    float const wait = isDefineLifeTime ? lifeTime : LongestPlayTime();
    WillEndAfter(wait);
    // Nothing to wait for still ends on the next frame, not inside the enable step.
    if (!(wait > 0.0f)) {
        co_await platform::engine::NextFrame();
        co_return;
    }
    // Judged at each frame: the battle switches an effect to unscaled time
    // after it was made (the defence marks shown while the game is paused).
    auto const& time = GetEngine().GetTime();
    double const scaledEnd = time.ScaledTime() + static_cast<double>(wait);
    double const unscaledEnd = time.UnscaledTime() + static_cast<double>(wait);
    // The systems are asked only on the frames where the two clocks disagree.
    auto over = platform::engine::WaitUntilCondition([this, &time, scaledEnd, unscaledEnd] {
        bool const scaledOver = time.ScaledTime() >= scaledEnd;
        bool const unscaledOver = time.UnscaledTime() >= unscaledEnd;
        if (scaledOver == unscaledOver)
            return scaledOver;
        return PlaysUnscaled() ? unscaledOver : scaledOver;
    });
    co_await over;
}

}
