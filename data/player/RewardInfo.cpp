/*
 * Finds the reward's master row by `rwid` anew at each call.
 */
#include "data/player/RewardInfo.h"

#include "data/DB.h"

namespace Brenmar::Data {

std::shared_ptr<Data::RewardData> RewardInfo::RewardData() const
{
    return DB::GetRewardData(rwid);
}

}
