/*
 * Keeps the columns of an enemy row next to the values derived from them, which callers reach
 * through const accessors. Until LazySetup has run, the attack sequence is empty and the specials
 * and first skills are unset. Several accessors return references into the row, so the row must
 * outlive their use.
 */
#pragma once

#include "data/DataElementBase.h"
#include "data/master/EnemyAttackContent.h"
#include "data/master/EnemyAttackSpecial.h"
#include "data/master/EnemyMotion.h"
#include "data/master/SkillType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

// One row of EnemyMst: an enemy kind with its model and, parsed from two texts
// in the link pass, its attack sequence and special attacks.
class EnemyData : public DataElementBase {
public:
    using EnemyAttackContent = Data::EnemyAttackContent;
    using EnemyAttackSpecial = Data::EnemyAttackSpecial;

    std::int32_t enemy_id = 0;
    std::string name;
    std::string detail;
    float fawt = 0;
    std::int32_t attack_pattern = 0;
    std::int32_t attack_type = 0;
    // Steps are split by ',' and the contents within a step by '>': "1>2,3" is two steps, the
    // first with two contents.
    std::string amas;
    std::string attack_special;
    // Comma-separated skill ids; when empty, FirstSkillDatas stays unset rather than holding an
    // empty list.
    std::string fus_id;
    std::string fus_type;
    std::int32_t sort = 0;
    std::string asset_id;
    std::int32_t is_picturebooks = 0;
    float camera_an = 0;
    float camera_zo = 0;

    void Setup() override;
    // Looks up skills through DB, so the skill rows must be loaded before this runs.
    void LazySetup() override;

    bool IsPicturebooks() const { return is_picturebooks == 1; }
    float CameraAngle() const { return camera_an; }
    float CameraZoom() const { return camera_zo; }
    EnemyAttackPattern AttackPattern() const { return m_attackPattern; }
    EnemyAttackType AttackType() const { return m_attackType; }
    std::string const& ModelAssetId() const { return m_modelAssetId; }
    std::string const& BulletAssetId() const { return m_bulletAssetId; }
    bool IsValidBullet() const { return !m_bulletAssetId.empty(); }
    float FirstAttackInterval() const { return m_firstAttackInterval; }
    std::int32_t AttackSequenceNum() const { return static_cast<std::int32_t>(m_attackSequence.size()); }
    std::vector<std::vector<EnemyAttackContent>> const& AttackSequence() const { return m_attackSequence; }
    // Unset when attack_special is empty. These entries belong to the row; copy one before marking
    // it executed, as the copy has its own mark.
    std::optional<std::vector<EnemyAttackSpecial>> const& AttackSpecials() const { return m_attackSpecials; }
    std::vector<std::string> const& SkillAssetIds() const { return m_skillAssetIds; }
    std::optional<std::vector<std::shared_ptr<SkillData>>> const& FirstSkillDatas() const { return m_firstSkillDatas; }
    std::optional<std::vector<SkillType>> const& FirstSkillTypes() const { return m_firstSkillTypes; }

    static bool IsSkillAttack(EnemyMotion motion);
    static bool IsDefensibleAttack(EnemyMotion motion);

private:
    EnemyAttackPattern m_attackPattern {};
    EnemyAttackType m_attackType {};
    std::string m_modelAssetId;
    std::string m_bulletAssetId;
    float m_firstAttackInterval = 0;
    std::vector<std::vector<EnemyAttackContent>> m_attackSequence;
    std::optional<std::vector<EnemyAttackSpecial>> m_attackSpecials;
    std::vector<std::string> m_skillAssetIds;
    // Entries can be null where an id did not resolve, so check them before use.
    std::optional<std::vector<std::shared_ptr<SkillData>>> m_firstSkillDatas;
    std::optional<std::vector<SkillType>> m_firstSkillTypes;
};
// Lists the members open to Boost reflection; a new column must be added here too to be seen by
// it.
BOOST_DESCRIBE_STRUCT(EnemyData, (DataElementBase),
    (enemy_id, name, detail, fawt, attack_pattern, attack_type, amas, attack_special, fus_id, fus_type, sort,
        asset_id, is_picturebooks, camera_an, camera_zo))

}
