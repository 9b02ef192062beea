#pragma once

#include "data/DataElementBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Brenmar::Data {

enum class DiceRollType : std::int32_t {
    HpRecovery = 0,
    HpAdditional = 1,
    BuffPhysicalAttack = 2,
    BuffPhysicalDefense = 3,
    SkillChargeShorten = 4,
    UnitSkillRecovery = 5,
};

// One face of the die rolled between sections; the battle builds the faces.
class DiceRollData : public DataElementBase {
public:
    DiceRollData() = default;

    std::int32_t rollType = 0;
    float effectValue = 0;

    void Setup() override;

    DiceRollType Type() const { return m_type; }
    std::optional<std::string> const& Label() const { return m_label; }
    bool IsOnceEffect() const { return m_type == DiceRollType::HpRecovery || m_type == DiceRollType::UnitSkillRecovery; }
    // The face's label; none for a number that names no face.
    std::optional<std::string> GetLabel(DiceRollType type) const;

private:
    DiceRollType m_type {};
    std::optional<std::string> m_label;
};

}
