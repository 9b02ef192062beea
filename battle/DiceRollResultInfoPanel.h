#pragma once

#include "data/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

namespace Brenmar::Battle {

// One line of the pause dialog's list of the effects won.
class DiceRollResultInfoPanel {
public:
    platform::engine::Ref<platform::ui::Text> textLabel;
    void Setup(Data::DiceRollData const& dice) const;
};

}
