#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Menu {

class RaidRewardIconController;

// One reward slot of a ranking reward band: the picture, the reward's name
// and "x" with the count in thousands; hidden without a reward.
class RaidRankingRewardIconController : public platform::engine::Component {
public:
    platform::engine::Ref<RaidRewardIconController> rewardIconController;
    platform::engine::Ref<platform::ui::Text> itemNameText;
    platform::engine::Ref<platform::ui::Text> itemCountText;
    std::int32_t rewardCount { 0 };

    static std::string CountText(std::int32_t count);

    std::shared_ptr<Data::RewardData> const& RewardData() const { return m_rewardData; }

    virtual void Setup(std::shared_ptr<Data::RewardData> data, std::int32_t count);
    virtual void SetEmpty();
    virtual void UpdateCell();

private:
    std::shared_ptr<Data::RewardData> m_rewardData;
};

}
