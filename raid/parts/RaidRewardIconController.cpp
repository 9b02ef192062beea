/*
 * Draws one raid reward as an icon and opens its content when tapped. Setup keeps the reward and
 * the rarity choice, and redraws at once only on request; otherwise the picture waits for a call
 * to UpdateCell. UpdateCell switches everything off first, then turns on either the favourite
 * branch or the normal branch, so the two are not on together.
 */
#include "raid/parts/RaidRewardIconController.h"

#include "data/master/RewardData.h"
#include "data/master/RewardType.h"
#include "foundation/ComponentExtensions.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Brenmar::Menu {

namespace {

void SetActive(platform::engine::Ref<platform::engine::SceneObject> const& object, bool active)
{
    if (auto* found = object.Get())
        found->SetActive(active);
}

void SetSprite(platform::engine::Ref<platform::ui::Image> const& image, Data::SpriteRef const& sprite)
{
    // A null sprite is handed on as nullopt instead of being skipped, which would leave the former
    // reward's sprite in place.
    if (auto* found = image.Get())
        found->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
}

}

void RaidRewardIconController::Setup(std::shared_ptr<Data::RewardData> data, bool updateCell, bool isShowRarityImg)
{
    m_rewardData = std::move(data);
    isShowRarityImage = isShowRarityImg;
    if (updateCell)
        UpdateCell();
}

void RaidRewardIconController::SetEmpty()
{
    SetActive(iconRoot, false);
    SetActive(normalIcon, false);
    SetActive(favoriteIcon, false);
}

platform::engine::Vector3 RaidRewardIconController::ScaleOf(Data::RewardType type) const
{
    switch (type) {
    case Data::RewardType::Unit:
        return unitIconScale;
    case Data::RewardType::Skill:
        return skillIconScale;
    case Data::RewardType::Equip:
        return equipIconScale;
    case Data::RewardType::EnhanceMaterial:
        return enhanceIconScale;
    default:
        return { 1.0f, 1.0f, 1.0f };
    }
}

void RaidRewardIconController::UpdateCell()
{
    SetEmpty();
    auto const& reward = m_rewardData;
    if (!reward)
        return;
    SetActive(iconRoot, true);
    if (iconBaseImage)
        SetSprite(iconBaseImage, reward->GetCardRarityBase());
    // The favourite branch returns early and leaves the normal image's scale, rarity mark and
    // frame as they were, with normalIcon still off from SetEmpty.
    if (reward->RewardType() == Data::RewardType::Icon) {
        SetActive(favoriteIcon, true);
        SetSprite(favoriteIconImage, reward->GetSpriteReward());
        return;
    }
    SetActive(normalIcon, true);
    if (auto* image = normalIconImage.Get())
        image->Object().GetTransform().SetLocalScale(ScaleOf(reward->RewardType()));
    SetSprite(normalIconImage, reward->GetSpriteReward());
    ComponentExtensions::UpdateActive(normalIconRarityImage.Get(), isShowRarityImage);
    SetSprite(normalIconRarityImage, reward->GetCardRarityIcon());
    SetSprite(normalIconFrameImage, reward->GetCardRarityFrame());
}

void RaidRewardIconController::OnRewardIconTapped()
{
    // Without a reward, as after Setup with null, a tap does nothing.
    if (auto const& reward = m_rewardData)
        reward->OpenRewardContent();
}

}
