/*
 * Prepares a sales row in two steps: Setup converts its own dates, type and text, and LazySetup
 * links both rewards through the DB.
 */
#include "data/master/SalesData.h"
#include "foundation/StringExtensions.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/PeriodDate.h"
#include "data/MasterText.h"
#include "data/master/RewardData.h"

namespace Brenmar::Data {

void SalesData::Setup()
{
    auto what = "SalesMst sales_id=" + std::to_string(sales_id);
    startDateTime = ReadPeriodDate(start_datetime, what + " start_datetime");
    endDateTime = ReadPeriodDate(end_datetime, what + " end_datetime");
    salesType = static_cast<Data::SalesType>(sales_type);
    detail = StringExtensions::ReplaceNewLine(detail);
}

void SalesData::LazySetup()
{
    // Each link gets its own check, so one missing reward does not stop the other, and the message
    // names the key.
    auto link = [this](std::shared_ptr<Data::RewardData>& out, std::int32_t id, char const* key) {
        LinkCheck::Run("SalesMst sales_id=" + std::to_string(sales_id) + " " + key,
            [&] { out = LinkCheck::Require(DB::GetRewardData(id), "RewardMst", "reward_id", id, "SalesData"); });
    };
    // Cleared first, so a failed link leaves null.
    rewardData = nullptr;
    costRewardData = nullptr;
    link(rewardData, reward_id, "reward_id");
    link(costRewardData, cost_reward_id, "cost_reward_id");
}

}
