#pragma once

#include "data/master/SkillData.h"
#include "data/player/SkillInfo.h"
#include "foundation/AssetType.h"
#include "screens/parts/CardRankIcon.h"

namespace Brenmar::Menu {

// A skill card; unlike a unit icon, a master-data icon shows its rarity
// mark, and a long press without a handler opens the card's info dialog.
class CardSkillIcon : public CardRankIcon<CardSkillIcon, Data::SkillData, Data::SkillInfo> {
public:
    static constexpr char const* ClassName = "CardSkillIcon";
    static constexpr AssetType PictureType = AssetType::SkillIcon;
    static constexpr bool MasterDataShowsRarity = true;
    static std::string PictureId(Data::SkillData const& data) { return data.AssetIconId(); }
    static std::int32_t MasterId(Data::SkillData const& data) { return data.SkillId(); }
    static std::shared_ptr<Data::SkillData> MasterOf(Data::SkillInfo const& info) { return info.SkillData(); }
    static std::shared_ptr<Data::SkillInfo> OwnOrPreview(std::shared_ptr<Data::SkillData> const& data);
    static void OpenDetail(std::shared_ptr<Data::SkillInfo> info);

    bool IsValidSkillInfo() const { return HasOwnedInfo(); }
    bool IsSameUnitCard(CardSkillIcon const* other) const { return IsSameCard(other); }
};

}
