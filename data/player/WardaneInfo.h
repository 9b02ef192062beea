#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/master/AbilityType.h"
#include "data/master/EnhanceType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {

class DeckInfo;
class EquipInfo;
class SkillInfo;

// The hero: the enhancement level of each of its five stats, the two
// equipped items and the equipped skill, all named by transaction id.
class WardaneInfo : public DataElementBase {
public:
    using EnhanceType = Data::EnhanceType;

    // One computed battle status: a snapshot that does not follow later changes.
    class Status {
    public:
        static constexpr float BaseAttackStamina = 2.0f;

        WardaneInfo const* info = nullptr;
        std::int32_t Hp = 0;
        std::int32_t PhysicalAttack = 0;
        std::int32_t PhysicalDefense = 0;
        std::int32_t MagicalDefense = 0;
        std::int32_t Dexterity = 0;
        float AttackStamina = 0;
        float DropEnhanceRate = 0;
        std::int32_t DeckHp = 0;
        std::int32_t DeckPhysicalAttack = 0;
        std::int32_t DeckPhysicalDefense = 0;
        std::int32_t DeckMagicalDefense = 0;
        std::int32_t DeckDexterity = 0;
        std::int32_t EquipHp = 0;
        std::int32_t EquipPhysicalAttack = 0;
        std::int32_t EquipPhysicalDefense = 0;
        std::int32_t EquipMagicalDefense = 0;
        std::int32_t EquipDexterity = 0;

        // A missing rank or enhancement row adds nothing for that part.
        Status(WardaneInfo const& hero, DeckInfo const* deck, EquipInfo const* equip1, EquipInfo const* equip2);

        // Applies one ability value; only status abilities (100–199, 3000–3999) count.
        void AddStatus(Data::AbilityType type, std::int32_t value, bool isEquip);

    private:
        void AddAbility(SpecialAbilityData const& ability, std::int32_t value, bool isEquip);
    };

    std::int32_t rank = 0;
    std::int32_t hplv = 0;
    std::int32_t mtatlv = 0;
    std::int32_t mtdflv = 0;
    std::int32_t mgdflv = 0;
    std::int32_t dexlv = 0;
    std::int64_t weaid = 0;
    std::int64_t armid = 0;
    std::int64_t sklid = 0;

    std::int32_t Rank() const { return rank; }
    std::int32_t HpLevel() const { return hplv; }
    std::int32_t PysicalAttackLevel() const { return mtatlv; }
    std::int32_t PysicalDefenseLevel() const { return mtdflv; }
    std::int32_t MagicalDefenseLevel() const { return mgdflv; }
    std::int32_t DexterityLevel() const { return dexlv; }
    std::int64_t Equip1TransactionId() const { return weaid; }
    std::int64_t Equip2TransactionId() const { return armid; }
    std::int64_t SkillTransactionId() const { return sklid; }

    std::shared_ptr<EquipInfo> GetEquipInfo1() const;
    std::shared_ptr<EquipInfo> GetEquipInfo2() const;
    std::shared_ptr<EquipData> GetEquipData1() const;
    std::shared_ptr<EquipData> GetEquipData2() const;
    std::shared_ptr<Data::SkillInfo> GetSkillInfo() const;
    std::shared_ptr<Data::SkillData> GetSkillData() const;

    // The stat's level; null for a value outside the five types.
    std::int32_t const* LevelOf(EnhanceType type) const;
    std::int32_t* LevelOf(EnhanceType type);
    std::shared_ptr<EnhanceData> GetEnhanceData(EnhanceType type) const;
    std::shared_ptr<EnhanceData> GetEnhanceHpData() const { return GetEnhanceData(EnhanceType::Hp); }
    std::shared_ptr<EnhanceData> GetEnhancePhysicalAttackData() const { return GetEnhanceData(EnhanceType::PhysicalAttack); }
    std::shared_ptr<EnhanceData> GetEnhancePhysicalDefenseData() const { return GetEnhanceData(EnhanceType::PhysicalDefense); }
    std::shared_ptr<EnhanceData> GetEnhanceMagicalDefenseData() const { return GetEnhanceData(EnhanceType::MagicalDefense); }
    std::shared_ptr<EnhanceData> GetEnhanceDexterityData() const { return GetEnhanceData(EnhanceType::Dexterity); }
    // Every row of that stat in table order; none outside the five types.
    std::optional<std::vector<std::shared_ptr<EnhanceData>>> GetEnhanceDatas(EnhanceType type) const;
    bool IsEnhanceLevelMax(EnhanceType type) const;
    bool IsEnhanceLevelCap(EnhanceType type) const;
    // The material from nowLevel to targetLevel: next_rank of each level left on the way.
    std::int32_t GetUpToTheNextRankCost(EnhanceType type, std::int32_t nowLevel, std::int32_t targetLevel) const;
    // Sets the level, or raises it by one for level 0.
    void AddEnhaceStatusLevel(EnhanceType type, std::int32_t level);

    Status GetStatus() const;
    Status GetStatus(DeckInfo const* deck, EquipInfo const* equip1, EquipInfo const* equip2) const;

    // The hero's requests: an unchanged value completes at once and sends nothing.
    void UpdateEquips(std::int64_t tEquipId_1, std::int64_t tEquipId_2, std::function<void()> onCompleted, std::function<void()> onError);
    void UadateSkillId(std::int64_t tSkillId, std::function<void()> onCompleted, std::function<void()> onError);
    // selectLevel 0 means one level up, for the cost as for the level.
    void OnEnhanceStatus(EnhanceType type, std::int32_t nowLevel, std::int32_t selectLevel, std::function<void()> onCompleted,
        std::function<void()> onError);
};
BOOST_DESCRIBE_STRUCT(WardaneInfo, (DataElementBase), (rank, hplv, mtatlv, mtdflv, mgdflv, dexlv, weaid, armid, sklid))

}
