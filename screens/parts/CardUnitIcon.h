#pragma once

#include "data/master/UnitData.h"
#include "data/player/UnitInfo.h"
#include "foundation/AssetType.h"
#include "screens/parts/CardRankIcon.h"

namespace Brenmar::Menu {

// A unit card: picture, rarity mark (never for a master-data icon),
// rarity-coloured base and frame, rank. A long press without a screen
// handler opens the unit detail screen. `OwnedInfo` is the owned card shown.
class CardUnitIcon : public CardRankIcon<CardUnitIcon, Data::UnitData, Data::UnitInfo> {
public:
    static constexpr char const* ClassName = "CardUnitIcon";
    static constexpr AssetType PictureType = AssetType::UnitIcon;
    static constexpr bool MasterDataShowsRarity = false;
    static std::string PictureId(Data::UnitData const& data) { return data.AssetIconId(); }
    static std::int32_t MasterId(Data::UnitData const& data) { return data.UnitId(); }
    static std::shared_ptr<Data::UnitData> MasterOf(Data::UnitInfo const& info) { return info.UnitData(); }
    static std::shared_ptr<Data::UnitInfo> OwnOrPreview(std::shared_ptr<Data::UnitData> const& data);
    static void OpenDetail(std::shared_ptr<Data::UnitInfo> info);

    bool IsUnitInfo() const { return HasOwnedInfo(); }

    // Another player's card: only the master record and a rank are known.
    void UpdateCardIcon(std::shared_ptr<Data::UnitData> data, std::int32_t rank);
    using CardRankIcon::UpdateCardIcon;
    void UpdateRank(std::int32_t rank);
    // For an icon placed in a screen's template; it does not redraw.
    void SetupCardUnitIcon(bool isIconOnly, bool showRank, IconCallback tapped, IconCallback pressed);
    // A detached copy of the shown card, linked to its master, or none.
    std::shared_ptr<Data::UnitInfo> CloneUniInfo() const;
    bool IsSameUnitCard(CardUnitIcon const* other) const { return IsSameCard(other); }
};

}
