/*
 * Scales the start alpha of a group of particle systems, at once or through a tween. OnCreate
 * records each system's alpha first, and both ways of changing it multiply those recorded values,
 * so fades do not build on one another.
 */
#include "foundation/inhouse/ParticleAlphaController.h"

#include "foundation/TweenerExtension.h"
#include "platform/engine/SceneObject.h"

namespace Pellorin {

void ParticleAlphaController::OnCreate()
{
    particles.clear();
    defaultAlpha.clear();
    for (auto* system : GetComponentsInChildren<platform::anim::ParticleSystem>()) {
        particles.emplace_back(system);
        defaultAlpha.push_back(system->Main().startColor.a);
    }
    ChangeAlpha(particleAlpha);
}

void ParticleAlphaController::ChangeAlpha(float targetAlpha)
{
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // A system may be gone by now, hence the check. Recorded 0.8 with target 0.5 gives 0.4.
        if (auto* system = particles[i].Get())
            system->Main().startColor.a = targetAlpha * defaultAlpha[i];
    }
}

void ParticleAlphaController::OnChangeAlpha(float targetAlpha, float duration, std::function<void()> onCompleted)
{
    // Otherwise an earlier fade would go on writing the same alphas.
    m_tweener.Kill();
    m_tweener.Reset();
    if (duration == 0.0f) {
        ChangeAlpha(targetAlpha);
        if (onCompleted)
            onCompleted();
        return;
    }
    platform::engine::Ref<ParticleAlphaController> self(this);
    m_tweener = Brenmar::TweenerExtension::DOToNumber(particleAlpha, targetAlpha, duration, [self](float alpha) {
                    if (self)
                        self->ChangeAlpha(alpha);
                })
                    .SetLink(*this)
                    .OnComplete([onCompleted = std::move(onCompleted)] {
                        if (onCompleted)
                            onCompleted();
                    });
}

}
