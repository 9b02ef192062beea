#pragma once

#include "data/Forward.h"
#include "data/master/RewardType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace Brenmar::Menu {

// The reward picture the raid's reward tables, reward dialog and shops show:
// a favourite icon alone, or any other reward's card picture scaled by its
// kind with its rarity base, mark and frame. Every redraw starts empty.
class RaidRewardIconController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::engine::SceneObject> iconRoot;
    platform::engine::Ref<platform::engine::SceneObject> normalIcon;
    platform::engine::Ref<platform::engine::SceneObject> favoriteIcon;
    platform::engine::Ref<platform::ui::Image> iconBaseImage;
    platform::engine::Ref<platform::ui::Image> normalIconImage;
    platform::engine::Ref<platform::ui::Image> normalIconRarityImage;
    platform::engine::Ref<platform::ui::Image> normalIconFrameImage;
    platform::engine::Ref<platform::ui::Image> favoriteIconImage;
    bool isShowRarityImage { true };
    platform::engine::Vector3 unitIconScale { 0.95f, 0.95f, 0.95f };
    platform::engine::Vector3 equipIconScale { 0.88f, 0.88f, 0.88f };
    platform::engine::Vector3 skillIconScale { 0.69f, 0.69f, 0.69f };
    platform::engine::Vector3 enhanceIconScale { 0.8f, 0.8f, 0.8f };

    std::shared_ptr<Data::RewardData> const& RewardData() const { return m_rewardData; }

    virtual void Setup(std::shared_ptr<Data::RewardData> data, bool updateCell, bool isShowRarityImg);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void OnRewardIconTapped();

    // The picture's scale for the reward's kind (1 on every axis for any other).
    platform::engine::Vector3 ScaleOf(Data::RewardType type) const;

private:
    std::shared_ptr<Data::RewardData> m_rewardData;
};

}
