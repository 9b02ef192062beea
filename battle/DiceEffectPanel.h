#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>

namespace Brenmar::Battle {

// One of the six effect panels of the dice roll: the effect it shows, and
// the die face (`index`) that selects it.
class DiceEffectPanel : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::engine::Ref<platform::ui::Text> textName;
    std::int32_t index { 0 };
    std::shared_ptr<Data::DiceRollData> DiceRollData;
};

}
