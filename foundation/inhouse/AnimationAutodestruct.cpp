/*
 * Stores the clip's length once in OnCreate, calls OnVfxStart at each enabling, and has
 * OnVfxWorking wait out that length.
 */
#include "foundation/inhouse/AnimationAutodestruct.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

namespace Pellorin {

void AnimationAutodestruct::OnCreate()
{
    clip.reset();
    // An animator without a current clip leaves the length empty; the legacy animation is not
    // tried then.
    if (auto* animator = GetComponent<platform::anim::Animator>()) {
        auto infos = animator->GetCurrentAnimatorClipInfo(0);
        if (!infos.empty() && infos.front().clip)
            clip = infos.front().clip->length;
    } else if (auto* animation = GetComponent<platform::anim::Animation>()) {
        if (auto const* found = animation->FindClip(animation->clip))
            clip = found->length;
    }
}

void AnimationAutodestruct::OnEnable()
{
    OnVfxStart();
}

platform::engine::Routine AnimationAutodestruct::OnVfxWorking()
{
    // A missing clip is announced as 0 s.
    WillEndAfter(clip ? *clip : 0.0f);
    if (clip && *clip > 0.0f)
        co_await platform::engine::WaitSeconds(*clip);
    else
        co_await platform::engine::NextFrame();
}

}
