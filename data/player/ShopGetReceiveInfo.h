#pragma once

#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"

#include <boost/describe/class.hpp>

#include <cstdint>

namespace Brenmar::Data {

// What one shop exchange gave. The card and item records carry the player's
// resulting state; `emt`, unlike the rest of the game's answers, is the
// amount received, to be added. A list the server leaves out reads as empty.
class ShopGetReceiveInfo {
public:
    std::int32_t swid = 0;
    std::int32_t stk = 0;
    std::int32_t emt = 0;
    InfoList<UnitInfo> uls;
    InfoList<SkillInfo> sls;
    InfoList<EquipInfo> els;
    InfoList<ItemInfo> ils;
    InfoList<FavoriteIconInfo> cls;

    std::int32_t SwitchId() const { return swid; }
    std::int32_t Stock() const { return stk; }
    std::int32_t EnhanceMaterial() const { return emt; }
    // The lists as received, not linked.
    InfoList<UnitInfo> UnitInfos() const { return uls; }
    InfoList<SkillInfo> SkillInfos() const { return sls; }
    InfoList<EquipInfo> EquipInfos() const { return els; }
    InfoList<ItemInfo> ItemInfos() const { return ils; }
    InfoList<FavoriteIconInfo> FavoriteIconInfos() const { return cls; }
};
BOOST_DESCRIBE_STRUCT(ShopGetReceiveInfo, (), (swid, stk, emt, uls, sls, els, ils, cls))

}
