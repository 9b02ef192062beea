#pragma once

#include "data/Forward.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Battle {

// What the skill buttons share after their cut-in: the skill's effect is
// shown, its sound played, and at its execute moment the skill goes to the
// battle's dispatch. A skill whose effect is "None" takes effect at once.
class SkillButtonFlow {
public:
    struct Run {
        std::shared_ptr<Data::SkillData const> skill;
        float effectRate { 1.0f };
        std::string cutinImgId;
        bool isUnit { false };
        // After the dispatch (the unit-skill calls of the hero's conditions).
        std::function<void()> onExecuted;
    };
    static platform::engine::Routine ExecuteAtEffectMoment(Run run);
    // The cut-in (the double one with a partner); `onEnded` runs when it
    // ends, or at once when the scene has no effect maker, so a button never
    // leaves the battle paused.
    static void PlayCutin(std::string const& standingId, std::optional<std::string> partnerId, std::function<void()> onEnded);
};

}
