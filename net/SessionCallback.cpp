/*
 * Supplies the logout count that Bind compares, and the log line for a dropped callback.
 */
#include "net/SessionCallback.h"

#include "net/DataStoreLink.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

#include <string>

namespace Brenmar::Net {

std::uint64_t SessionCallback::LogoutCount()
{
    return platform::engine::InstalledOrNone<DataStoreLink>().LogoutCount();
}

void SessionCallback::LogDropped(APIType apiType)
{
    // The API appears as its enum number, not its name.
    platform::Log::Info("APIManager: API " + std::to_string(static_cast<std::int32_t>(apiType)) + " answered after a logout; its callback is dropped");
}

}
