#pragma once

#include "foundation/ResourceLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Brenmar::Battle {

// Carried by every skill effect: the sound its wait starts with, when the
// skill takes effect, and the loop enemy attack effects play while shown.
class SkillVfxController : public platform::engine::Component {
public:
    AudioClipPtr audioSeHolder;
    // Seconds after the start at which the skill takes effect; negative: at the effect's end.
    float exctuteTiming = -1.0f;
    AudioClipPtr specialSeLoop;

    AudioClipPtr const& AudioSe() const { return audioSeHolder; }
    float ExctuteTiming() const { return exctuteTiming; }
    bool IsExctuteEnd() const { return exctuteTiming < 0.0f; }
    AudioClipPtr const& SpecialSeLoop() const { return specialSeLoop; }

    // Whether the effect's current showing is over: destroyed, switched off
    // (a pooled effect returning to its pool) or its auto-destroy done (a
    // Stay effect). An effect without an auto-destroy never ends by itself,
    // so it counts as over rather than holding a skill back for ever.
    bool IsFinished() const;
    static bool IsFinished(platform::engine::Ref<SkillVfxController> const& effect) { return !effect || effect->IsFinished(); }

    // Plays the effect's sound and waits for the moment its skill takes
    // effect: its timing, or its end (a pooled one ends when switched off).
    // No effect: at once.
    static platform::engine::Routine WaitExecuteMoment(platform::engine::Ref<SkillVfxController> effect);
};

}
