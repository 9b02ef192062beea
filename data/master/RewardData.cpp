/*
 * Resolves a reward row to the thing it grants. LazySetup picks the link that fits the reward type
 * and copies name, description and rarity from it where they exist. The sprite, rarity and detail
 * functions then work from that type and link, so they need LazySetup to have run. Card details
 * are read from the player's holdings at the time of the call. A missing target fails the load but
 * leaves the reward in place with an empty link, which is why the later functions test the link.
 */
#include "data/master/RewardData.h"

#include "data/DB.h"
#include "data/master/EquipData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/ItemConstId.h"
#include "data/master/ItemData.h"
#include "data/master/PlayerHoldings.h"
#include "data/master/RewardContentScreens.h"
#include "data/master/SkillData.h"
#include "data/master/TreasureBoxData.h"
#include "data/master/UnitData.h"
#include "data/LinkCheck.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Data {

namespace {

// Finds the target under the data check: a missing row fails the load and
// leaves the link empty, and the pass goes on.
template<typename T, typename Lookup>
std::shared_ptr<T> Link(RewardData const& reward, char const* table, char const* key, Lookup lookup)
{
    // Filled inside the check, so it's still null when the lookup finds no row.
    std::shared_ptr<T> found;
    auto id = reward.reward_target_id;
    LinkCheck::Run("RewardMst reward_id=" + std::to_string(reward.reward_id) + " reward_target_id",
        [&] { found = LinkCheck::Require(std::shared_ptr<T>(lookup(id)), table, key, id, "RewardData"); });
    return found;
}

// The recycle points of one surplus copy, Normal first. The table covers
// Normal to UltraRare only: any other rarity gives nothing rather than a read
// past the table.
std::int32_t RecyclePointOf(Data::CardRarity rarity)
{
    auto const& rates = DB::ConvertRecyclePointRate();
    // Rarity 1 reads entry 0; a rarity of 0 gives -1 and is turned away by the range test.
    auto index = static_cast<std::int32_t>(rarity) - 1;
    if (index < 0 || index >= static_cast<std::int32_t>(rates.size()))
        return 0;
    return rates[static_cast<std::size_t>(index)];
}

}

void RewardData::LazySetup()
{
    rewardType = static_cast<Data::RewardType>(reward_type);
    // Everything derived is cleared before the switch, so a repeated pass can't leave a link or
    // text from an earlier one.
    cardRarity = Data::CardRarity::None;
    name.reset();
    description.reset();
    unitData = nullptr;
    skillData = nullptr;
    equipData = nullptr;
    itemData = nullptr;
    recyclePointData = nullptr;
    favoriteIconData = nullptr;
    treasureBoxData = nullptr;

    switch (rewardType) {
    case Data::RewardType::Unit:
        // The assignment is also the test: name, description and rarity are copied only when the
        // row was found.
        if ((unitData = Link<Data::UnitData>(*this, "UnitMst", "unit_id", DB::GetUnitData))) {
            name = unitData->Name();
            description = unitData->Detail();
            cardRarity = unitData->CardRarity();
        }
        break;
    case Data::RewardType::Skill:
        if ((skillData = Link<Data::SkillData>(*this, "SkillMst", "skill_id", DB::GetSkillData))) {
            name = skillData->Name();
            description = skillData->GetDescription(1.0f, std::nullopt, 0.0f);
            cardRarity = skillData->CardRarity();
        }
        break;
    case Data::RewardType::Equip:
        if ((equipData = Link<Data::EquipData>(*this, "EquipmentMst", "equip_id", DB::GetEquipData))) {
            name = equipData->Name();
            description = equipData->GetDescription(1.0f);
            cardRarity = equipData->CardRarity();
        }
        break;
    // Items have a description but set no rarity, so cardRarity stays None.
    case Data::RewardType::Item:
        if ((itemData = Link<Data::ItemData>(*this, "ItemMst", "item_id", DB::GetItemData))) {
            name = itemData->Name();
            description = itemData->Detail();
        }
        break;
    case Data::RewardType::Icon:
        if ((favoriteIconData = Link<Data::FavoriteIconData>(*this, "FavoriteIconMst", "icon_id", DB::GetIconData)))
            name = favoriteIconData->Name();
        break;
    case Data::RewardType::FreeChargeItem:
        // Free gems are counted on the recycle-point item's row; a table
        // without it fails the load like any other missing target.
        LinkCheck::Run("RewardMst reward_id=" + std::to_string(reward_id) + " free gems", [this] {
            // The reward's own target id isn't used for this type.
            auto id = static_cast<std::int32_t>(ItemConstId::RecyclePoint);
            recyclePointData = LinkCheck::Require(DB::GetItemData(id), "ItemMst", "item_id", id, "RewardData");
        });
        // Set outside the check, so the name stands even when the item row is missing.
        name = std::string(DB::GemName);
        break;
    case Data::RewardType::TreasureBox:
        if ((treasureBoxData = Link<Data::TreasureBoxData>(*this, "TreasureBoxMst", "treasure_box_id", DB::GetTreasureBoxData)))
            name = treasureBoxData->Name();
        break;
    case Data::RewardType::EnhanceMaterial:
        // There's nothing to link: the type alone gives the name, and the target id isn't looked
        // at.
        name = std::string(DB::EnhanceMaterialName);
        break;
    default:
        // An unknown type only warns and doesn't fail the load; the reward is left with no link
        // and no name.
        platform::Log::Warning("RewardData: reward_id " + std::to_string(reward_id) + " has unknown reward_type " + std::to_string(reward_type));
        break;
    }
}

SpriteRef RewardData::GetSpriteReward() const
{
    auto& sprites = platform::engine::InstalledOrNone<MasterSprites>();
    auto load = [&](MasterAssetKind kind, auto const& link, auto assetId) {
        // An empty link still asks for a sprite, with no asset id, so the installed service
        // decides what is shown.
        return sprites.GetSprite(kind, link ? std::optional<std::string>(assetId(*link)) : std::nullopt, nullptr, true);
    };
    switch (rewardType) {
    case Data::RewardType::Unit:
        return load(MasterAssetKind::UnitIcon, unitData, [](auto const& unit) { return unit.AssetIconId(); });
    case Data::RewardType::Skill:
        return load(MasterAssetKind::SkillIcon, skillData, [](auto const& skill) { return skill.AssetIconId(); });
    case Data::RewardType::Equip:
        return load(MasterAssetKind::EquipIcon, equipData, [](auto const& equip) { return equip.AssetId(); });
    case Data::RewardType::Item:
        return load(MasterAssetKind::ItemIcon, itemData, [](auto const& item) { return item.AssetId(); });
    case Data::RewardType::Icon:
        return load(MasterAssetKind::FavoriteIcon, favoriteIconData, [](auto const& icon) { return icon.AssetId(); });
    case Data::RewardType::TreasureBox:
        return load(MasterAssetKind::TreasureBoxIcon, treasureBoxData, [](auto const& box) { return box.AssetIconId(); });
    case Data::RewardType::FreeChargeItem:
        // Gems and enhance materials take one picture for the whole type, without looking at a
        // link.
        return DB::GetGemSprite();
    case Data::RewardType::EnhanceMaterial:
        return DB::GetEnhanceMaterialSprite();
    }
    // Reached only by a type outside the cases above.
    return nullptr;
}

// Type and link must both fit. Other types and missing cards give None, which the three sprite
// functions below pass on to DB as it is.
Data::CardRarity RewardData::LinkedCardRarity() const
{
    if (rewardType == Data::RewardType::Equip && equipData)
        return equipData->CardRarity();
    if (rewardType == Data::RewardType::Skill && skillData)
        return skillData->CardRarity();
    if (rewardType == Data::RewardType::Unit && unitData)
        return unitData->CardRarity();
    return Data::CardRarity::None;
}

SpriteRef RewardData::GetCardRarityIcon() const
{
    return DB::GetCardRarityIcon(LinkedCardRarity());
}

SpriteRef RewardData::GetCardRarityBase() const
{
    return DB::GetCardRarityBase(LinkedCardRarity());
}

SpriteRef RewardData::GetCardRarityFrame() const
{
    return DB::GetCardRarityFrame(LinkedCardRarity());
}

void RewardData::RewardCardDetails::Setup(RewardData const& reward)
{
    // Only this flag is reset; the other fields keep the values of an earlier call, so callers
    // must check IsValid first.
    IsValid = false;
    auto const& player = platform::engine::InstalledOrNone<PlayerHoldings>();
    // The player's own copy of the card, as its progress shows.
    auto take = [&](std::optional<PlayerHoldings::OwnedCard> const& owned) {
        if (!owned)
            return;
        IsValid = true;
        NowCount = owned->duplicateCount;
        NowRank = owned->rank;
        IsMaxRank = owned->isMaxRank;
        // The points are for one surplus copy, not for the duplicates counted above.
        RecyclePoint = RecyclePointOf(reward.LinkedCardRarity());
        LvUpCount = owned->enhanceCountToNextRank;
    };
    // Rewards that aren't cards, and cards with an empty link, leave IsValid false.
    switch (reward.RewardType()) {
    case Data::RewardType::Unit:
        if (reward.unitData)
            take(player.GetOwnedCard(*reward.unitData));
        break;
    case Data::RewardType::Skill:
        if (reward.skillData)
            take(player.GetOwnedCard(*reward.skillData));
        break;
    case Data::RewardType::Equip:
        if (reward.equipData)
            take(player.GetOwnedCard(*reward.equipData));
        break;
    default:
        break;
    }
}

RewardData::RewardCardDetails const& RewardData::GetRewardCardDetails()
{
    // Created once and refreshed on every call, so a reference returned earlier shows the new
    // values after the next call; copy the details to keep them.
    if (!rewardCardDetail)
        rewardCardDetail.emplace();
    rewardCardDetail->Setup(*this);
    return *rewardCardDetail;
}

void RewardData::OpenRewardContent() const
{
    auto& screens = platform::engine::InstalledOrNone<RewardContentScreens>();
    auto open = [&screens](auto const& link, auto view) {
        // Tested before the sound, so a reward with an empty link makes no sound and opens
        // nothing.
        if (!link)
            return;
        screens.PlayTapSound();
        (screens.*view)(*link);
    };
    switch (rewardType) {
    case Data::RewardType::Unit:
        return open(unitData, &RewardContentScreens::OpenUnitInfo);
    case Data::RewardType::Skill:
        return open(skillData, &RewardContentScreens::OpenSkillInfo);
    case Data::RewardType::Equip:
        return open(equipData, &RewardContentScreens::OpenEquipInfo);
    case Data::RewardType::Item:
        return open(itemData, &RewardContentScreens::OpenItemInfo);
    // The remaining types have no detail view and stay silent too.
    default:
        return;
    }
}

std::string RewardData::ToString() const
{
    // Uses the raw reward_type, so the text is right even before LazySetup has run.
    return "RewardData: reward_id " + std::to_string(reward_id) + ", reward_target_id " + std::to_string(reward_target_id)
        + ", reward_type " + std::to_string(reward_type) + "(" + RewardTypeName(static_cast<Data::RewardType>(reward_type)) + ")";
}

}
