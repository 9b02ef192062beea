#pragma once

#include "data/master/CardRarity.h"
#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class Text;
}

namespace Brenmar::Data {

// One row of UnitMst: a character card of the party.
class UnitData : public DataElementBase {
public:
    // Two text components that screens fill in the editor.
    class UIParts {
    public:
        platform::ui::Text* textName = nullptr;
        platform::ui::Text* textDetail = nullptr;
    };

    std::int32_t unit_id = 0;
    std::string name;
    std::string detail;
    std::int32_t ability_id = 0;
    std::string asset_id;
    std::string icon_id;
    std::int32_t rarity = 0;
    std::int32_t is_picturebooks = 0;

    void Setup() override;
    // Every unit has an ability: an id that names none (0 included) is a load error.
    void LazySetup() override;

    std::int32_t UnitId() const { return unit_id; }
    std::string const& Name() const { return name; }
    std::string const& Detail() const { return detail; }
    std::string const& AssetStandingId() const { return asset_id; }
    std::string const& AssetIconId() const { return icon_id; }
    bool IsPicturebooks() const { return is_picturebooks == 1; }
    Data::CardRarity CardRarity() const { return m_cardRarity; }
    std::shared_ptr<SpecialAbilityData> const& AbilityData() const { return m_abilityData; }
    // Writes the name and detail into the screen's texts; a text that is not set is skipped.
    void UpdateUIParts(UIParts const& parts) const;

private:
    Data::CardRarity m_cardRarity = Data::CardRarity::None;
    std::shared_ptr<SpecialAbilityData> m_abilityData;
};
BOOST_DESCRIBE_STRUCT(UnitData, (DataElementBase), (unit_id, name, detail, ability_id, asset_id, icon_id, rarity, is_picturebooks))

}
