/*
 * Writes a roll's label into the text: no label empties it, no text does nothing.
 */
#include "battle/DiceRollResultInfoPanel.h"

#include "data/master/DiceRollData.h"
#include "platform/ui/Text.h"

namespace Brenmar::Battle {

void DiceRollResultInfoPanel::Setup(Data::DiceRollData const& dice) const
{
    if (auto* label = textLabel.Get())
        label->SetText(dice.Label().value_or(std::string()));
}

}
