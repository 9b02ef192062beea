#pragma once

#include "foundation/ResourceLoader.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

#include <functional>

namespace Brenmar::Battle {

// The cut-in that shows one or two standing pictures while the battle is
// paused; it plays and times itself on unscaled time.
class SkillCutinAnimationController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::anim::Animator> animator;
    platform::engine::Ref<platform::render::SpriteRenderer> unitStanding;
    platform::engine::Ref<platform::render::SpriteRenderer> unitStanding2;

    // Shows the cut-in; after its animation's length it hides itself and
    // runs `completion`.
    void Show(SpritePtr const& sprite, SpritePtr const& sprite2, std::function<void()> completion);
    void Hide();
};

}
