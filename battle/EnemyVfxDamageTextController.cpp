/*
 * Writes a damage value into its text, 12345 as 12,345, if a text is set.
 */
#include "battle/EnemyVfxDamageTextController.h"

#include "foundation/TextFormat.h"

namespace Brenmar::Battle {

EnemyVfxDamageTextController& EnemyVfxDamageTextController::Setup(std::int32_t value)
{
    if (textDamage)
        textDamage->SetText(Format("{0:#,0}", value));
    return *this;
}

}
