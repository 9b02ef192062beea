#pragma once

#include "data/master/CardRarity.h"
#include "data/DataElementBase.h"
#include "data/MasterSprites.h"
#include "data/master/RewardType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

class UnitData;
class SkillData;
class EquipData;
class ItemData;
class FavoriteIconData;
class TreasureBoxData;

// One row of "RewardMst": the common description of anything given or paid.
// The link pass resolves the target once and derives the texts every reward
// list shows.
class RewardData : public DataElementBase {
public:
    // The player's progress with the card of a unit, skill or equipment reward.
    class RewardCardDetails {
    public:
        RewardCardDetails() = default;
        explicit RewardCardDetails(RewardData const& reward) { Setup(reward); }
        void Setup(RewardData const& reward);

        bool IsValid = false;
        std::int32_t NowCount = 0;
        std::int32_t NowRank = 0;
        bool IsMaxRank = false;
        std::int32_t LvUpCount = 0;
        std::int32_t RecyclePoint = 0;
    };

    std::int32_t reward_id = 0;
    std::int32_t reward_type = 0;
    std::int32_t reward_target_id = 0;

    void LazySetup() override;

    std::int32_t RewardId() const { return reward_id; }
    std::int32_t RewardTargetId() const { return reward_target_id; }
    Data::RewardType RewardType() const { return rewardType; }
    Data::CardRarity CardRarity() const { return cardRarity; }
    // None where the type or a missing target gives no text.
    std::optional<std::string> const& Name() const { return name; }
    std::optional<std::string> const& Description() const { return description; }

    std::shared_ptr<Data::UnitData> const& UnitData() const { return unitData; }
    std::shared_ptr<Data::SkillData> const& SkillData() const { return skillData; }
    std::shared_ptr<Data::EquipData> const& EquipData() const { return equipData; }
    std::shared_ptr<Data::ItemData> const& ItemData() const { return itemData; }
    std::shared_ptr<Data::ItemData> const& RecyclePointData() const { return recyclePointData; }
    std::shared_ptr<Data::FavoriteIconData> const& FavoriteIconData() const { return favoriteIconData; }
    std::shared_ptr<Data::TreasureBoxData> const& TreasureBoxData() const { return treasureBoxData; }
    bool HasUnitData() const { return unitData != nullptr; }
    bool HasSkillData() const { return skillData != nullptr; }
    bool HasEquipData() const { return equipData != nullptr; }
    bool HasItemData() const { return itemData != nullptr; }
    bool HasRecyclePointData() const { return recyclePointData != nullptr; }
    bool HasFavoriteIconData() const { return favoriteIconData != nullptr; }
    bool HasTreasureBoxData() const { return treasureBoxData != nullptr; }

    SpriteRef SpriteReward() const { return GetSpriteReward(); }
    SpriteRef GetSpriteReward() const;
    SpriteRef GetCardRarityIcon() const;
    SpriteRef GetCardRarityBase() const;
    SpriteRef GetCardRarityFrame() const;

    // Recomputed for the current player on every call, and kept.
    RewardCardDetails const& GetRewardCardDetails();
    std::optional<RewardCardDetails> const& RewardCardDetail() const { return rewardCardDetail; }

    void OpenRewardContent() const;

    std::string ToString() const;

private:
    // The rarity of the linked unit, skill or equipment card; None for anything else.
    Data::CardRarity LinkedCardRarity() const;

    Data::RewardType rewardType {};
    Data::CardRarity cardRarity = Data::CardRarity::None;
    std::optional<std::string> name;
    std::optional<std::string> description;
    std::shared_ptr<Data::UnitData> unitData;
    std::shared_ptr<Data::SkillData> skillData;
    std::shared_ptr<Data::EquipData> equipData;
    std::shared_ptr<Data::ItemData> itemData;
    std::shared_ptr<Data::ItemData> recyclePointData;
    std::shared_ptr<Data::FavoriteIconData> favoriteIconData;
    std::shared_ptr<Data::TreasureBoxData> treasureBoxData;
    std::optional<RewardCardDetails> rewardCardDetail;
};
BOOST_DESCRIBE_STRUCT(RewardData, (DataElementBase), (reward_id, reward_type, reward_target_id))

}
