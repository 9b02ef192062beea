#pragma once

#include "data/Forward.h"
#include "screens/parts/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Brenmar::Data {
class FavoriteIconInfo;
}

namespace Brenmar::Menu {

// One row of the received rewards: a card, item or icon record of the
// receipt (at most one is set), or an amount of gems or material, with the
// new mark and the number received, fixed when the row is made so a redrawn
// row never counts again against the records the receipt has changed.
class ReceiveResultCellData {
public:
    // Cards and items are measured against the player's records now, or,
    // when the same receipt named the record before (`earlierTotal`, that
    // row's total), against that row: never new then.
    explicit ReceiveResultCellData(std::shared_ptr<Data::UnitInfo> info, std::optional<std::int32_t> earlierTotal = std::nullopt);
    explicit ReceiveResultCellData(std::shared_ptr<Data::EquipInfo> info, std::optional<std::int32_t> earlierTotal = std::nullopt);
    explicit ReceiveResultCellData(std::shared_ptr<Data::SkillInfo> info, std::optional<std::int32_t> earlierTotal = std::nullopt);
    explicit ReceiveResultCellData(std::shared_ptr<Data::ItemInfo> info, std::optional<std::int32_t> earlierTotal = std::nullopt);
    explicit ReceiveResultCellData(std::shared_ptr<Data::FavoriteIconInfo> info);
    ReceiveResultCellData(std::int32_t count, bool isGem);

    std::shared_ptr<Data::UnitInfo> UnitInfo;
    std::shared_ptr<Data::EquipInfo> EquipInfo;
    std::shared_ptr<Data::SkillInfo> SkillInfo;
    std::shared_ptr<Data::ItemInfo> ItemInfo;
    std::shared_ptr<Data::FavoriteIconInfo> FavoriteIconInfo;
    std::int32_t GemCount { 0 };
    std::int32_t EnhanceMaterialCount { 0 };
    bool IsNew { false };
    std::int32_t Count { 0 };
};

}
