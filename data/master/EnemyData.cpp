/*
 * Derives the ready-to-use values of an enemy row in two passes. Setup uses only the row's own
 * columns, while LazySetup looks up skills and so needs the skill rows loaded. LazySetup must
 * build the attack sequence and the specials before it gathers effect ids, because it reads those
 * ids from the skills found there. Both passes reset what they fill, so running them again does
 * not pile up entries.
 */
#include "data/master/EnemyData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"
#include "data/master/SkillData.h"

#include <algorithm>

namespace Brenmar::Data {

void EnemyData::Setup()
{
    m_attackPattern = static_cast<EnemyAttackPattern>(attack_pattern);
    m_attackType = static_cast<EnemyAttackType>(attack_type);
    m_modelAssetId = "Model_" + asset_id;
    std::string const bullet = "Model_EnemyBullet";
    switch (m_attackPattern) {
    case EnemyAttackPattern::FarBow:
        m_bulletAssetId = bullet + "_Arrow_1";
        break;
    case EnemyAttackPattern::FarMagic:
    case EnemyAttackPattern::FarMagicThreeWay:
        m_bulletAssetId = bullet + "_Magic_1";
        break;
    case EnemyAttackPattern::FarThrow:
        m_bulletAssetId = bullet + "_Throw_1";
        break;
    case EnemyAttackPattern::Ogre:
        m_bulletAssetId = bullet + "_OgreMagic";
        break;
    default:
        // An empty id is what makes IsValidBullet answer false for the remaining patterns.
        m_bulletAssetId.clear();
        break;
    }
    m_firstAttackInterval = fawt;
    detail = StringExtensions::ReplaceNewLine(detail);
    // Reset first, so a type text that fails to parse leaves no list rather than an old one.
    m_firstSkillTypes.reset();
    LinkCheck::Run("EnemyMst enemy_id " + std::to_string(enemy_id), [&] { m_firstSkillTypes = MasterText::ToEnumArray<SkillType>(fus_type); });
}

void EnemyData::LazySetup()
{
    auto const owner = "EnemyMst enemy_id " + std::to_string(enemy_id);
    m_firstSkillDatas.reset();
    // An id that fails keeps its slot as null: "105,404" with 404 missing gives two entries.
    if (!fus_id.empty())
        m_firstSkillDatas = LinkCheck::LinkEach<std::shared_ptr<SkillData>>(fus_id, owner, "SkillMst", "skill_id", DB::GetSkillData);

    // An empty text stands for one step with a single Attack; the column itself is overwritten.
    if (amas.empty())
        amas = "1";
    m_attackSequence.clear();
    for (auto step : MasterText::Split(MasterText::Trim(amas), ',')) {
        std::vector<EnemyAttackContent> contents;
        for (auto content : MasterText::Split(MasterText::Trim(step), '>'))
            contents.push_back(EnemyAttackContent::Parse(content, enemy_id));
        m_attackSequence.push_back(std::move(contents));
    }

    m_attackSpecials.reset();
    if (!attack_special.empty()) {
        std::vector<EnemyAttackSpecial> specials;
        for (auto piece : MasterText::Split(MasterText::Trim(attack_special), ','))
            specials.push_back(EnemyAttackSpecial::Parse(MasterText::Trim(piece), enemy_id));
        m_attackSpecials = std::move(specials);
    }

    m_skillAssetIds.clear();
    for (auto const& step : m_attackSequence) {
        for (auto const& content : step) {
            // The loop reads the listed skills without a null check, so GetTotalSkills must not
            // put null entries in its list.
            if (auto skills = content.GetTotalSkills()) {
                for (auto const& skill : *skills) {
                    if (skill->asset_vfx_id != "None")
                        m_skillAssetIds.push_back(skill->asset_vfx_id);
                }
            }
        }
    }
    if (m_attackSpecials) {
        for (auto const& special : *m_attackSpecials) {
            if (special.SkillData && special.SkillData->asset_vfx_id != "None")
                m_skillAssetIds.push_back(special.SkillData->asset_vfx_id);
        }
    }
    if (m_skillAssetIds.size() >= 2) {
        std::vector<std::string> unique;
        for (auto& id : m_skillAssetIds) {
            // First appearances keep their order: A, A, B becomes A, B. The emptied strings left
            // behind vanish when the list is replaced.
            if (std::find(unique.begin(), unique.end(), id) == unique.end())
                unique.push_back(std::move(id));
        }
        m_skillAssetIds = std::move(unique);
    }
}

bool EnemyData::IsSkillAttack(EnemyMotion motion)
{
    return motion == EnemyMotion::SkillAttack || motion == EnemyMotion::SkillAttack2 || motion == EnemyMotion::SkillAttack3;
}

bool EnemyData::IsDefensibleAttack(EnemyMotion motion)
{
    return motion == EnemyMotion::DefensibleAttack || motion == EnemyMotion::DefensibleAttack2 || motion == EnemyMotion::DefensibleAttack3;
}

}
