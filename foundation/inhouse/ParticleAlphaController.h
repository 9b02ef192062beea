#pragma once

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <vector>

namespace Pellorin {

// Fades every particle system of an effect by scaling its start colour's
// alpha. Each fade counts from `particleAlpha` (the configured factor,
// never changed by a fade) to the target.
class ParticleAlphaController : public platform::engine::Component {
public:
    float particleAlpha { 1.0f };
    // The systems of the object and its active children, found when the object is created.
    std::vector<platform::engine::Ref<platform::anim::ParticleSystem>> particles;
    // Each system's start alpha at creation.
    std::vector<float> defaultAlpha;

    // Sets the factor at once.
    void ChangeAlpha(float targetAlpha);
    // Kills a running fade; fades to the factor over `duration` seconds, then
    // calls `onCompleted` (with 0 seconds at once, before returning).
    void OnChangeAlpha(float targetAlpha, float duration, std::function<void()> onCompleted);

protected:
    void OnCreate() override;

private:
    platform::tween::TweenHandle m_tweener;
};

}
