#include "data/master/ProductData.h"
#include "foundation/StringExtensions.h"

#include "data/DB.h"
#include "data/master/PeriodDate.h"
#include "data/MasterText.h"

namespace Brenmar::Data {

void ProductData::Setup()
{
    auto what = "ProductMst id=" + std::to_string(id);
    startDateTime = ReadPeriodDate(start_datetime, what + " start_datetime");
    endDateTime = ReadPeriodDate(end_datetime, what + " end_datetime");
    description = StringExtensions::ReplaceNewLine(description);
}

void ProductData::LazySetup()
{
    // The slots are lenient: an id that names no reward (0 for an unused slot) is left out quietly.
    rewardTables.clear();
    for (auto [rewardId, count] : { std::pair { reward_id1, reward_count1 }, { reward_id2, reward_count2 }, { reward_id3, reward_count3 } }) {
        if (auto reward = DB::GetRewardData(rewardId))
            rewardTables.emplace_back(std::move(reward), count);
    }
}

}
