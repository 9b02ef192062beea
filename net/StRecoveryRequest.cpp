/*
 * Turns one item id into three potion counts.
 */
#include "net/StRecoveryRequest.h"

namespace Brenmar::Net {

StRecoveryRequest::StRecoveryRequest(std::uint32_t playerId, std::int32_t itemId)
    : PlayerPostRequest(playerId)
{
    // Item 3 equals only miid, giving counts 0, 1, 0.
    auto countFor = [itemId](std::uint32_t potion) { return itemId == static_cast<std::int32_t>(potion) ? 1u : 0u; };
    scnt = countFor(siid);
    mcnt = countFor(miid);
    lcnt = countFor(liid);
}

}
