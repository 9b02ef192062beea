#pragma once

#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/ReceiptLists.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <utility>

namespace Brenmar::Data {

// The rewards of an opened box, and the container the reward screens show and
// apply. Unlike the receipts' lists, an array the server leaves out stays
// none, and every reader checks: none means the receipt had no such part.
// `free_pt` and `emt` are amounts received, to be added.
class ReceiveInfo {
public:
    InfoArray<UnitInfo> unit;
    InfoArray<EquipInfo> equip;
    InfoArray<SkillInfo> skill;
    InfoArray<ItemInfo> item;
    InfoArray<FavoriteIconInfo> icon;
    std::int32_t free_pt = 0;
    std::int32_t emt = 0;

    ReceiveInfo() = default;
    ReceiveInfo(InfoArray<UnitInfo> units, InfoArray<EquipInfo> equips, InfoArray<ItemInfo> items, InfoArray<SkillInfo> skills,
        InfoArray<FavoriteIconInfo> icons, std::int32_t freePoint, std::int32_t enhanceMaterial)
        : unit(std::move(units))
        , equip(std::move(equips))
        , skill(std::move(skills))
        , item(std::move(items))
        , icon(std::move(icons))
        , free_pt(freePoint)
        , emt(enhanceMaterial)
    {
    }

    // None when the array is absent; otherwise its records, linked again on every call.
    InfoArray<UnitInfo> GetUnitInfos() const { return ReceiptLists::Linked(unit); }
    InfoArray<EquipInfo> GetEquipInfos() const { return ReceiptLists::Linked(equip); }
    InfoArray<SkillInfo> GetSkillInfos() const { return ReceiptLists::Linked(skill); }
    InfoArray<ItemInfo> GetItemInfos() const { return ReceiptLists::Linked(item); }
    InfoArray<FavoriteIconInfo> GetFavoriteIconInfos() const { return ReceiptLists::Linked(icon); }
    std::int32_t FreePoint() const { return free_pt; }
    std::int32_t EnhanceMaterial() const { return emt; }
};
BOOST_DESCRIBE_STRUCT(ReceiveInfo, (), (unit, equip, skill, item, icon, free_pt, emt))

}
