#pragma once

#include "data/master/CardRarity.h"
#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

// One row of EquipmentMst: a blessing the hero wears.
class EquipData : public DataElementBase {
public:
    std::int32_t equip_id = 0;
    std::int32_t sort = 0;
    std::string name;
    std::string detail;
    std::int32_t ability_id = 0;
    std::string asset_id;
    std::int32_t rarity = 0;

    void Setup() override;
    // Every equipment has an ability: an id that names none (0 included) is a load error.
    void LazySetup() override;

    std::int32_t EquipId() const { return equip_id; }
    std::int32_t Sort() const { return sort; }
    std::string const& Name() const { return name; }
    std::string const& Detail() const { return detail; }
    std::string const& AssetId() const { return asset_id; }
    Data::CardRarity CardRarity() const { return m_cardRarity; }
    std::shared_ptr<SpecialAbilityData> const& AbilityData() const { return m_abilityData; }
    // The ability's description at `rate`, uncoloured, compared with nothing.
    std::string GetDescription(float rate) const;

private:
    Data::CardRarity m_cardRarity = Data::CardRarity::None;
    std::shared_ptr<SpecialAbilityData> m_abilityData;
};
BOOST_DESCRIBE_STRUCT(EquipData, (DataElementBase), (equip_id, sort, name, detail, ability_id, asset_id, rarity))

}
