#pragma once

#include "data/DataElementBase.h"
#include "data/master/EnhanceType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Data {

// One row of EnhanceMst: a hero stat's bonus at one level and the material
// that the next level costs.
class EnhanceData : public DataElementBase {
public:
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::int32_t effect_power = 0;
    std::int32_t next_rank = 0;

    void Setup() override { m_enhanceType = static_cast<Data::EnhanceType>(type); }

    std::int32_t Type() const { return type; }
    std::int32_t Level() const { return level; }
    std::int32_t EffectPower() const { return effect_power; }
    std::int32_t NextRank() const { return next_rank; }
    Data::EnhanceType EnhanceType() const { return m_enhanceType; }

    // The row of the same stat one level higher, or null.
    std::shared_ptr<EnhanceData> GetNextLevelEnhanceData() const;
    // Level 0 is never the top: a stat can always start.
    bool IsMaxLevel() const { return level > 0 && !GetNextLevelEnhanceData(); }
    std::string AssetId() const { return "UI_Icon_Enhance_" + std::to_string(type); }

    // The stat's texts; none for a type outside the five.
    std::optional<std::string_view> GetLabel() const;
    std::optional<std::string_view> GetShortLabel() const;
    std::optional<std::string_view> GetDescription() const;

private:
    Data::EnhanceType m_enhanceType {};
};
BOOST_DESCRIBE_STRUCT(EnhanceData, (DataElementBase), (type, level, effect_power, next_rank))

}
