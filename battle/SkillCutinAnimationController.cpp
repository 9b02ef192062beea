/*
 * Shows the cut-in pictures for the length of the animation, then clears them, switches the object
 * off and calls back.
 */
#include "battle/SkillCutinAnimationController.h"

#include "data/DB.h"
#include "foundation/AnimatorExtensions.h"
#include "platform/engine/SceneObject.h"

namespace Brenmar::Battle {

namespace {

void SetSprite(platform::engine::Ref<platform::render::SpriteRenderer> const& renderer, SpritePtr const& sprite)
{
    if (!renderer)
        return;
    if (sprite)
        renderer->sprite = *sprite;
    else
        renderer->sprite.reset();
}

}

void SkillCutinAnimationController::Show(SpritePtr const& sprite, SpritePtr const& sprite2, std::function<void()> completion)
{
    Object().SetActive(true);
    SetSprite(unitStanding, sprite);
    // With no second picture the renderer is left alone, and after an earlier Hide it still holds
    // the empty sprite.
    if (sprite2)
        SetSprite(unitStanding2, sprite2);
    if (animator)
        animator->SetUpdateMode(platform::engine::TimeKind::Unscaled);
    float const length = AnimatorExtensions::CurrentAnimationEndTime(animator.Get(), 0);
    RunAfter(length, [this, completion = std::move(completion)] {
        // Copied to a local before Hide switches the object off, so the call doesn't rely on this
        // lambda's captures afterwards. Calling it last lets the callback show the cut-in again
        // without being hidden.
        auto done = completion;
        Hide();
        if (done)
            done();
    }, platform::engine::TimeKind::Unscaled);
}

void SkillCutinAnimationController::Hide()
{
    auto empty = Data::DB::GetEmptySprite();
    SetSprite(unitStanding, empty);
    SetSprite(unitStanding2, empty);
    Object().SetActive(false);
}

}
