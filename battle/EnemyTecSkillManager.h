#pragma once

#include "battle/AttackerStats.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Battle {

class ConditionData;
class EnemyController;

// An enemy's attacker profile for the damage formulas: linked, it reads the
// live enemy's effective stats; frozen (a bullet's), the values taken when
// it was made. The technique flags come from the enemy's conditions.
class EnemyTecSkillManager : public AttackerStats {
public:
    EnemyTecSkillManager(EnemyController& controller, bool isBullet);

    platform::engine::Ref<EnemyController> enemyController;
    std::int32_t maxHp { 0 };
    std::int32_t defaultHp { 0 };
    std::int32_t defaultAtk { 0 };
    std::int32_t defaultMatk { 0 };
    std::int32_t defaultDef { 0 };
    std::int32_t defaultMdef { 0 };
    bool isAdversity { false };
    bool isHeavy { false };
    bool isArmorBreak { false };
    bool isVenom { false };

    std::int32_t PhysicalAttack() const override;
    std::int32_t MagicalAttack() const override;
    std::int32_t PhysicalDefense() const override;
    std::int32_t MagicalDefense() const override;
    std::int32_t MaxHp() const override { return maxHp; }
    std::int32_t Hp() const;
    bool IsArmorBreak() const override { return isArmorBreak; }
    bool IsAdversity() const override { return isAdversity; }
    bool IsHeavy() const { return isHeavy; }
    bool IsVenom() const { return isVenom; }

    // Clears the four flags, then reads `conditions` in order (the later of
    // two of a type decides): a technique with value v works at v % of HP or
    // below; Venom whatever the HP. A maximum HP of 0 or less meets none.
    void SetTecSkillParameter(std::vector<std::shared_ptr<ConditionData>> const& conditions);
};

}
