/*
 * Fills one reward slot from a reward and a count, and hides the whole object when there is no
 * reward. Setup stores both values, hands the reward to the picture and then calls UpdateCell,
 * which redraws from what was stored.
 */
#include "raid/parts/RaidRankingRewardIconController.h"

#include "data/master/RewardData.h"
#include "foundation/IntegerExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRewardIconController.h"

namespace Brenmar::Menu {

namespace {

void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* label = text.Get())
        label->SetText(std::move(value));
}

}

std::string RaidRankingRewardIconController::CountText(std::int32_t count) { return "x" + IntegerExtensions::ToNumString(count); }

void RaidRankingRewardIconController::Setup(std::shared_ptr<Data::RewardData> data, std::int32_t count)
{
    m_rewardData = std::move(data);
    rewardCount = count;
    if (auto* picture = rewardIconController.Get())
        picture->Setup(m_rewardData, false, true);
    UpdateCell();
}

// Clears what is shown but keeps the stored reward and count, so a later UpdateCell brings the
// slot back.
void RaidRankingRewardIconController::SetEmpty()
{
    SetText(itemNameText, {});
    SetText(itemCountText, {});
    if (auto* picture = rewardIconController.Get())
        picture->SetEmpty();
    Object().SetActive(false);
}

void RaidRankingRewardIconController::UpdateCell()
{
    // Starting from the empty state leaves a slot without a reward blank and inactive, with
    // nothing left from an earlier one.
    SetEmpty();
    if (!m_rewardData)
        return;
    Object().SetActive(true);
    SetText(itemNameText, m_rewardData->Name().value_or(std::string()));
    SetText(itemCountText, CountText(rewardCount));
    if (auto* picture = rewardIconController.Get())
        picture->UpdateCell();
}

}
