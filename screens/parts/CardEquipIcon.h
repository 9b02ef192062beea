#pragma once

#include "data/master/EquipData.h"
#include "data/player/EquipInfo.h"
#include "foundation/AssetType.h"
#include "screens/parts/CardRankIcon.h"

namespace Brenmar::Menu {

// An equipment card; like the skill icon, a master-data icon shows its
// rarity mark and a long press without a handler opens the info dialog.
class CardEquipIcon : public CardRankIcon<CardEquipIcon, Data::EquipData, Data::EquipInfo> {
public:
    static constexpr char const* ClassName = "CardEquipIcon";
    static constexpr AssetType PictureType = AssetType::EquipIcon;
    static constexpr bool MasterDataShowsRarity = true;
    static std::string PictureId(Data::EquipData const& data) { return data.AssetId(); }
    static std::int32_t MasterId(Data::EquipData const& data) { return data.EquipId(); }
    static std::shared_ptr<Data::EquipData> MasterOf(Data::EquipInfo const& info) { return info.EquipData(); }
    static std::shared_ptr<Data::EquipInfo> OwnOrPreview(std::shared_ptr<Data::EquipData> const& data);
    static void OpenDetail(std::shared_ptr<Data::EquipInfo> info);

    bool IsValidEquipInfo() const { return HasOwnedInfo(); }
    bool IsSameEquipCard(CardEquipIcon const* other) const { return IsSameCard(other); }
};

}
