/*
 * Times callbacks by animator states: SetTrigger sets a trigger and starts
 * WaitCurrentStateAnimation as a routine on the owner, which polls the layer once a frame until
 * the noted state ends or changes. CurrentAnimationEndTime stands apart and just reads a clip
 * length.
 */
#include "foundation/AnimatorExtensions.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Brenmar {

using namespace platform;

float AnimatorExtensions::CurrentAnimationEndTime(anim::Animator* self, std::int32_t)
{
    if (!self || self->LayerCount() == 0)
        return 0.0f;
    auto const clips = self->GetCurrentAnimatorClipInfo(0);
    if (clips.empty() || !clips.front().clip)
        return 0.0f;
    return clips.front().clip->length;
}

void AnimatorExtensions::SetTrigger(anim::Animator* self, engine::Component* owner, std::string_view name, std::int32_t layerIndex,
    std::function<void()> onCompleted)
{
    if (!self || name.empty())
        return;
    self->SetTrigger(name);
    // The trigger is already set at this point, so a missing owner costs only the completion call.
    if (!owner) {
        platform::Log::Warning("AnimatorExtensions.SetTrigger: no owner to wait on; '" + std::string(name) + "' is set without a completion");
        return;
    }
    owner->StartRoutine(WaitCurrentStateAnimation(self, layerIndex, std::move(onCompleted)));
}

engine::Routine AnimatorExtensions::WaitCurrentStateAnimation(anim::Animator* self, std::int32_t layerIndex, std::function<void()> onCompleted)
{
    // The animator may be destroyed between frames; the Ref then tests false, where a raw pointer
    // would dangle.
    engine::Ref<anim::Animator> const animator(self);
    // Gives the animator a frame to take the trigger. Noting the state at once would record the
    // one being left, and leaving it would count as completion.
    co_await engine::NextFrame();
    if (!animator)
        co_return;
    anim::AnimatorStateInfo last = animator->GetCurrentAnimatorStateInfo(layerIndex);
    std::int32_t const hash = last.fullPathHash;
    for (;;) {
        if (last.fullPathHash != hash || last.normalizedTime >= 1.0f) {
            if (onCompleted)
                onCompleted();
            co_return;
        }
        last = animator->GetCurrentAnimatorStateInfo(layerIndex);
        co_await engine::NextFrame();
        if (!animator)
            co_return;
    }
}

}
