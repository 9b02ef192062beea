/*
 * Turns a die face's raw number into its type and label. Setup must run after the fields are set,
 * as Type() and Label() keep what it stored.
 */
#include "data/master/DiceRollData.h"

#include "foundation/TextFormat.h"

namespace Brenmar::Data {

void DiceRollData::Setup()
{
    m_type = static_cast<DiceRollType>(rollType);
    m_label = GetLabel(m_type);
}

std::optional<std::string> DiceRollData::GetLabel(DiceRollType type) const
{
    switch (type) {
    case DiceRollType::HpRecovery:
        return "HP回復";
    case DiceRollType::HpAdditional:
        return "最大HP増加";
    case DiceRollType::BuffPhysicalAttack:
        return "物理攻撃力上昇";
    case DiceRollType::BuffPhysicalDefense:
        return "物理防御力上昇";
    case DiceRollType::SkillChargeShorten:
        return "スキルチャージ時間短縮";
    case DiceRollType::UnitSkillRecovery:
        // The one label that depends on this face's effectValue.
        return Format("ユニットスキル{0}回復", effectValue);
    }
    // Reached for numbers outside 0 to 5.
    return std::nullopt;
}

}
