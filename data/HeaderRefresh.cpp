/*
 * Looks up the installed header afresh on each call.
 */
#include "data/HeaderRefresh.h"

#include "platform/engine/GameService.h"

namespace Brenmar::Data {

HeaderRefresh& HeaderRefresh::Current()
{
    return platform::engine::InstalledOrNone<HeaderRefresh>();
}

}
