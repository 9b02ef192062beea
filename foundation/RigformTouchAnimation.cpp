/*
 * Answers a tap on the receptionist: the voice line is requested first, then the touch animation
 * starts on track 0, and its completion puts the skeleton's starting animation back on that track.
 * The two halves do not depend on each other, so a missing voice service still leaves the
 * animation to play, and a missing skeleton still leaves the voice to speak.
 */
#include "foundation/RigformTouchAnimation.h"

#include "foundation/RigformTapVoice.h"
#include "platform/core/Log.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/Engine.h"

using platform::anim::SkeletonAnimation;

platform::anim::AnimationState* RigformTouchAnimation::State() const
{
    auto const* skeleton = skeletonGraphic.Get();
    return skeleton ? skeleton->GetAnimationState() : nullptr;
}

void RigformTouchAnimation::OnRigformButtonTapped()
{
    if (voicePlayOnTap) {
        if (auto* voice = GetEngine().Services().Get<RigformTapVoice>())
            voice->OnHomeMenuRigformTapped(*this);
    }
    PlayTouchAnimation();
}

void RigformTouchAnimation::PlayTouchAnimation()
{
    auto* state = State();
    if (!state) {
        platform::Log::Warning("RigformTouchAnimation: '" + Object().Name() + "' has no skeleton to animate");
        return;
    }
    if (!state->Data().FindAnimation(touchAnimationName))
        return;
    auto entry = state->SetAnimation(0, touchAnimationName, false);
    if (!entry)
        return;
    platform::engine::Ref<SkeletonAnimation> skeleton = skeletonGraphic;
    // The listener holds its own Ref to the skeleton rather than this component, and resolves it
    // only when the track completes, as the skeleton may be gone by then.
    entry->AddCompleteListener([skeleton](platform::anim::TrackEntry&) {
        auto* graphic = skeleton.Get();
        auto* current = graphic ? graphic->GetAnimationState() : nullptr;
        if (current && current->Data().FindAnimation(graphic->startingAnimation))
            current->SetAnimation(0, graphic->startingAnimation, graphic->startingLoop);
    });
}
