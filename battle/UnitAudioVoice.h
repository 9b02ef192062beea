#pragma once

#include "data/Forward.h"
#include "foundation/ResourceLoader.h"

#include <memory>

namespace Brenmar::Battle {

// A party member's battle skill voice; none until its load completes, and
// none for good when the unit has no voice.
struct UnitAudioVoice {
    std::shared_ptr<Data::UnitData const> UnitData;
    AudioClipPtr SkillVoice;
};

}
