/*
 * Keeps the raw columns of a skill beside the typed values drawn from them, and answers questions
 * about what the skill does. Setup fills the types and the buff data, LazySetup the sub skills and
 * the special requirement; before that, the getters for the last two return null. Many questions
 * are range tests on a number. The instance tests use the row's own skill or condition number,
 * while the static ones take a type from the caller.
 */
#pragma once

#include "data/master/CardRarity.h"
#include "data/master/ConditionInfo.h"
#include "data/master/ConditionType.h"
#include "data/DataElementBase.h"
#include "data/master/EnemyTargetType.h"
#include "data/master/SkillEffectValueType.h"
#include "data/master/SkillRequirements.h"
#include "data/master/SkillType.h"
#include "data/master/SubSkillData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

// One row of SkillMst: an effect that the hero, a unit, an enemy, a chapter or
// an ability triggers. The skill's number decides almost everything.
class SkillData : public DataElementBase {
public:
    std::int32_t skill_id = 0;
    std::string name;
    // Setup rewrites the line breaks in place, so after it this is no longer the text as
    // delivered.
    std::string detail;
    std::int32_t skill_type = 0;
    std::int32_t rarity = 0;
    std::int32_t effect_value = 0;
    std::int32_t effect_value_type = 0;
    float effect_time = 0;
    std::string asset_icon_id;
    std::string asset_vfx_id;
    // A list of skill ids kept as text; LazySetup resolves it, and an empty text means there are
    // no sub skills.
    std::string sub_skill_ids;
    std::string sub_skill_types;
    // With 1 the rate scales effect_time and leaves effect_value fixed; with another number it is
    // the other way round.
    std::int32_t is_grow_time = 0;
    float effect_interval = 0;
    // Read through EnemyTarget as one of several target types, not as a yes or no.
    std::int32_t boss_valid_flag = 0;
    std::int32_t is_battlefield = 0;
    std::string buff_icon_id;
    std::string buff_type;
    // When empty, SpecialRequirement stays null, so callers have to test the pointer.
    std::string special_condition;

    // An immunity type is the type it acts on plus this number: 8205 acts on 205.
    static inline std::int32_t ImmunitySkillBaseNum = 8000;
    // The same offset for release and recovery types: 9105 acts on 105 and 9205 on 205.
    static inline std::int32_t RecoverySkillBaseNum = 9000;

    void Setup() override;
    void LazySetup() override;

    std::int32_t SkillId() const { return skill_id; }
    std::string const& Name() const { return name; }
    std::string const& AssetIconId() const { return asset_icon_id; }
    std::string const& AssetVfxId() const { return asset_vfx_id; }
    Data::CardRarity CardRarity() const { return m_cardRarity; }
    std::int32_t EffectValue() const { return effect_value; }
    SkillEffectValueType EffectValueType() const { return static_cast<SkillEffectValueType>(effect_value_type); }
    float EffectTime() const { return effect_time; }
    float EffectInterval() const { return effect_interval; }
    std::string const& SubSkillDatasStr() const { return sub_skill_ids; }
    Battle::EnemyTargetType EnemyTarget() const { return static_cast<Battle::EnemyTargetType>(boss_valid_flag); }
    Data::SkillType SkillType() const { return m_skillType; }
    Data::ConditionType ConditionType() const { return m_conditionType; }
    Data::ConditionInfo const& ConditionInfo() const { return m_conditionInfo; }
    std::optional<std::vector<Data::SkillType>> const& SubSkillTypes() const { return m_subSkillTypes; }
    // The row owns the object. The pointer dies with the row, and also when LazySetup runs again
    // and replaces it.
    SubSkillData const* SubSkillInfo() const { return m_subSkillInfo.get(); }
    SkillRequirements const* SpecialRequirement() const { return m_specialRequirement.get(); }
    bool IsBattleField() const { return is_battlefield == 1; }
    bool IsGrowthEffectTime() const { return is_grow_time == 1; }

    // 0 is a real type, so after Setup a row without a skill_type counts as a physical attack.
    bool IsPhysicalAttack() const { return Number() == 0; }
    bool IsMagicalAttack() const { return Number() == 1; }
    bool IsAttack() const { return Number() == 0 || Number() == 1; }
    bool IsProtection() const { return Number() == 1004; }
    bool IsRecoveryHeal() const { return Number() == 9000; }
    bool IsCondition() const { return m_conditionType != Data::ConditionType::None; }
    // This and the tests below go by the condition number. A skill type that has no condition of
    // the same number is judged as None, even if the type itself lies in the range.
    bool IsPositiveCondition() const { return InRange(ConditionNumber(), 100, 199); }
    // Reaches up to 499, further than the 200 to 399 that GetMultiRecoveryTarget hands out for
    // negative conditions.
    bool IsNegativeCondition() const { return InRange(ConditionNumber(), 200, 499); }
    bool IsConditionToPlayerTec() const { return InRange(ConditionNumber(), 1000, 1999); }
    bool IsConditionToEnemyTec() const { return InRange(ConditionNumber(), 4000, 4999); }
    bool IsConditionToAllTec() const { return InRange(ConditionNumber(), 6000, 6999); }
    bool IsSubSkillFirst() const { return m_skillType == Data::SkillType::TecHpDamage; }
    bool IsSkipSubSkill() const { return m_skillType == Data::SkillType::DetroyNumStatusUp; }

    // Tests on a skill type number, bounds inclusive. The immunity pair keeps
    // the game's numbering although the names read the other way round.
    static bool IsPositiveSkill(Data::SkillType type) { return InRange(type, 100, 199); }
    // Covers the types that act on 100 to 199, which IsPositiveSkill calls positive; 8150 acts on
    // 150.
    static bool IsNegativeImmunitySkill(Data::SkillType type) { return InRange(type, 8100, 8199); }
    static bool IsPositiveImmunitySkill(Data::SkillType type) { return InRange(type, 8200, 8999); }
    // The one type taken out here is counted by IsRecoverySkill instead, so no type is both a
    // release and a recovery.
    static bool IsReleaseSkill(Data::SkillType type) { return InRange(type, 9100, 9199) && type != Data::SkillType::RecoveryTecStaminaToZero; }
    static bool IsMultiReleaseSkill(Data::SkillType type) { return type == Data::SkillType::ReleaseAllBuff; }
    // Starts at 9200, so the plain heal 9000 is not a recovery skill in this sense; IsRecoveryHeal
    // tests for it.
    static bool IsRecoverySkill(Data::SkillType type) { return InRange(type, 9200, 9999) || type == Data::SkillType::RecoveryTecStaminaToZero; }
    static bool IsMultiRecoverySkill(Data::SkillType type);
    static bool IsPlayerTecSkill(Data::SkillType type) { return InRange(type, 1000, 1999); }
    static bool IsEnemyTecSkill(Data::SkillType type) { return InRange(type, 4000, 4999); }
    static bool IsAllTecSkill(Data::SkillType type) { return InRange(type, 6000, 6999); }

    // The type that a release, recovery or immunity skill acts on.
    static Data::SkillType ChangeToTargetSkillType(Data::SkillType type);
    // A plain cast is enough, because a condition has the same number as its skill type.
    static Data::SkillType ChangeToSkillType(Data::ConditionType type) { return static_cast<Data::SkillType>(type); }
    // Does not check that such a condition exists. Use GetConditionType where a type without a
    // condition must become None.
    static Data::ConditionType ChangeToConditionType(Data::SkillType type) { return static_cast<Data::ConditionType>(type); }
    // The condition type of the same number, or None when no condition has it.
    static Data::ConditionType GetConditionType(Data::SkillType type);
    // Target numbers of a multi-recovery or multi-release, [start, end).
    static void GetMultiRecoveryTarget(Data::SkillType type, std::int32_t& start, std::int32_t& end);

    // The description at a rank's rate, with the gain over `compareRate`.
    std::string GetDescription(float rate, std::optional<std::string_view> colorCode, float compareRate) const;

private:
    std::int32_t Number() const { return static_cast<std::int32_t>(m_skillType); }
    std::int32_t ConditionNumber() const { return static_cast<std::int32_t>(m_conditionType); }
    // Lets the tests pass an enum without a cast at each call; a plain number picks the overload
    // below.
    template<typename E>
    static bool InRange(E value, std::int32_t low, std::int32_t high)
    {
        auto const number = static_cast<std::int32_t>(value);
        return number >= low && number <= high;
    }
    static bool InRange(std::int32_t number, std::int32_t low, std::int32_t high) { return number >= low && number <= high; }
    // Returns the growing quantity at a rate, already rounded for display. GetDescription uses it
    // for the value and for the one it is compared with.
    float ValueAt(float rate) const;

    // The defaults below hold until Setup has run, so the type tests mean nothing before it.
    Data::CardRarity m_cardRarity = Data::CardRarity::None;
    Data::SkillType m_skillType = Data::SkillType::None;
    Data::ConditionType m_conditionType = Data::ConditionType::None;
    Data::ConditionInfo m_conditionInfo;
    // None until Setup has read the list, and again if reading it fails.
    std::optional<std::vector<Data::SkillType>> m_subSkillTypes;
    // The two unique pointers make a row impossible to copy, so other code has to refer to the
    // same row.
    std::unique_ptr<SubSkillData> m_subSkillInfo;
    std::unique_ptr<SkillRequirements> m_specialRequirement;
};
// The names are the JSON keys of the row; a new column has to be added here as well as in the
// class.
BOOST_DESCRIBE_STRUCT(SkillData, (DataElementBase),
    (skill_id, name, detail, skill_type, rarity, effect_value, effect_value_type, effect_time, asset_icon_id,
        asset_vfx_id, sub_skill_ids, sub_skill_types, is_grow_time, effect_interval, boss_valid_flag,
        is_battlefield, buff_icon_id, buff_type, special_condition))

}
