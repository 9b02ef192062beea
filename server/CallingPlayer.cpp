/*
 * Passes on the shared caller lookup's result, moving both parts into this type.
 */
#include "server/CallingPlayer.h"

#include "server/CallFields.h"

namespace Brenmar::Server {

CallingPlayer CallingPlayer::Of(ApiCall const& call)
{
    auto caller = CallFields::CallerOf(call);
    return { std::move(caller.account), std::move(caller.refused) };
}

}
