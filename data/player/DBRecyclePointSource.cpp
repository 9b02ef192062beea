/*
 * Takes the name from the item master and the count from the player independently, so a missing
 * item gives an empty name while the count still works, and the reverse.
 */
#include "data/player/DBRecyclePointSource.h"

#include "data/DB.h"
#include "data/master/ItemData.h"
#include "data/player/User.h"

namespace Brenmar::Data {

std::string DBRecyclePointSource::RecyclePointItemName() const
{
    auto const item = DB::GetRecyclePointItemData();
    return item ? item->Name() : std::string();
}

std::int64_t DBRecyclePointSource::RecyclePointCount() const
{
    auto const& user = DB::User();
    return user ? user->GetReyclePointCount() : 0;
}

}
