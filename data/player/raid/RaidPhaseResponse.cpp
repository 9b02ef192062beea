/*
 * Reads the phase ahead of the derived answer's checks, so RaidValidation can rely on
 * RaidPhaseType being set.
 */
#include "data/player/raid/RaidPhaseResponse.h"

#include "data/player/raid/RaidWireEnum.h"

namespace Brenmar::Data {

bool RaidPhaseResponse::Validation()
{
    if (!APIResponse::Validation())
        return false;
    if (IsResultError())
        return true;
    auto const type = DefinedRaidValue(phase, RaidPhaseTypes::Result);
    if (!type)
        return false;
    raidPhaseType = *type;
    return RaidValidation();
}

}
