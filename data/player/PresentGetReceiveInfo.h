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
#include <string>
#include <vector>

namespace Brenmar::Data {

// What a present or mission-reward receipt gave. The card and item records
// carry the player's resulting state; `free_pt` and `emt`, unlike the rest of
// the game's answers, are the amounts received, to be added. A list the
// server leaves out reads as empty.
class PresentGetReceiveInfo {
public:
    std::vector<std::uint32_t> pridls;
    std::uint32_t free_pt = 0;
    std::int32_t emt = 0;
    InfoList<UnitInfo> uls;
    InfoList<SkillInfo> sls;
    InfoList<EquipInfo> els;
    InfoList<ItemInfo> ils;
    InfoList<FavoriteIconInfo> cls;
    std::string dt;

    std::vector<std::uint32_t> const& PresentIds() const { return pridls; }
    std::uint32_t FreePoint() const { return free_pt; }
    std::int32_t EnhanceMaterial() const { return emt; }
    std::string const& ReceiveDate() const { return dt; }

    // The lists as received, not linked.
    InfoList<UnitInfo> UnitInfos() const { return uls; }
    InfoList<SkillInfo> SkillInfos() const { return sls; }
    InfoList<EquipInfo> EquipInfos() const { return els; }
    InfoList<ItemInfo> ItemInfos() const { return ils; }
    InfoList<FavoriteIconInfo> FavoriteIconInfos() const { return cls; }
    // The lists linked to their masters.
    InfoList<UnitInfo> GetUnitInfos() const { return ReceiptLists::Linked(uls); }
    InfoList<SkillInfo> GetSkillInfos() const { return ReceiptLists::Linked(sls); }
    InfoList<EquipInfo> GetEquipInfos() const { return ReceiptLists::Linked(els); }
    InfoList<ItemInfo> GetItemInfos() const { return ReceiptLists::Linked(ils); }
};
BOOST_DESCRIBE_STRUCT(PresentGetReceiveInfo, (), (pridls, free_pt, emt, uls, sls, els, ils, cls, dt))

}
