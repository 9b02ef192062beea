/*
 * Collects the asset ids from the party, the hero's skill and the chapter's enemies. Build walks
 * the party twice, first for unit art, then for skills, which MemberSkills gathers member by
 * member. That gathered list may hold nulls and repeats, and Build drops both before it reads an
 * id. A skill reached through a requirement or an ability is kept when it has an effect, while a
 * member's own battle skill is kept regardless.
 */
#include "battle/BattleAssetLists.h"

#include "data/master/EnemyData.h"
#include "data/master/SkillData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "foundation/ResourceLoader.h"

#include <algorithm>
#include <set>

namespace Brenmar::Battle {

namespace {

using SkillPtr = std::shared_ptr<Data::SkillData const>;

void AddDistinct(std::vector<std::string>& list, std::string const& id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}

bool HasEffect(SkillPtr const& skill)
{
    return skill && skill->AssetVfxId() != "None";
}

// Goes one step only: the requirement of the returned skill is not followed. The result is null
// when the skill, its requirement or the skill that one names is absent.
SkillPtr RequirementSkill(SkillPtr const& skill)
{
    auto const* requirement = skill ? skill->SpecialRequirement() : nullptr;
    return requirement ? requirement->SkillData() : nullptr;
}

void AddWithEffect(std::vector<SkillPtr>& skills, SkillPtr const& skill)
{
    if (HasEffect(skill))
        skills.push_back(skill);
}

// An ability's called skill and that skill's requirement skill, each only when it has an effect.
void AddCalled(std::vector<SkillPtr>& skills, Data::SpecialAbilityData const& ability)
{
    SkillPtr called = ability.CallSkillData();
    AddWithEffect(skills, called);
    // Looked up even when the called skill itself has no effect, so a call to such a skill can
    // still bring in the one its requirement names.
    AddWithEffect(skills, RequirementSkill(called));
}

}

std::vector<SkillPtr> BattleAssetLists::MemberSkills(BattlePartyInfo const& member)
{
    std::vector<SkillPtr> skills;
    SkillPtr battleSkill = member.SkillData;
    // Added unchecked: Build skips a null later, and a skill without an effect still brings its
    // icon.
    skills.push_back(battleSkill);
    AddWithEffect(skills, RequirementSkill(battleSkill));
    if (auto const* sub = battleSkill ? battleSkill->SubSkillInfo() : nullptr) {
        // The sub-skills themselves are not listed, just the skills their requirements name. An
        // absent list becomes an empty loop.
        for (auto const& subSkill : sub->SubSkillDatas().value_or(std::vector<std::shared_ptr<Data::SkillData>> {}))
            AddWithEffect(skills, RequirementSkill(subSkill));
    }
    auto ability = member.UnitRankData ? member.UnitRankData->AbilityData() : nullptr;
    if (ability) {
        AddCalled(skills, *ability);
        if (auto const* sub = ability->SubAbilityInfo()) {
            for (auto const& subAbility : sub->SubAbilityDatas().value_or(std::vector<std::shared_ptr<Data::SpecialAbilityData>> {}))
                if (subAbility)
                    AddCalled(skills, *subAbility);
        }
    }
    return skills;
}

BattleAssetLists BattleAssetLists::Build(std::vector<BattlePartyInfo> const& party, SkillPtr const& heroSkill,
    std::vector<std::shared_ptr<Data::EnemyData>> const& enemies)
{
    BattleAssetLists lists;
    for (auto const& member : party) {
        auto const& unit = member.UnitRankData ? member.UnitRankData->UnitData() : nullptr;
        if (!unit)
            continue;
        lists.unitIconAssetIds.push_back(unit->AssetIconId());
        lists.unitStandingAssetIds.push_back(unit->AssetStandingId());
    }
    lists.unitStandingAssetIds.emplace_back(ResourceLoader::BrenmarUnitStandingAssetId());

    std::vector<SkillPtr> skills;
    for (auto const& member : party) {
        auto memberSkills = MemberSkills(member);
        skills.insert(skills.end(), memberSkills.begin(), memberSkills.end());
    }
    skills.push_back(heroSkill);
    std::set<std::int32_t> seenSkills;
    for (auto const& skill : skills) {
        if (!skill || !seenSkills.insert(skill->SkillId()).second)
            continue;
        // Skills with different ids can share an effect or an icon, so the asset ids need their
        // own check after the one on skill ids.
        AddDistinct(lists.skillVfxAssetIds, skill->AssetVfxId());
        AddDistinct(lists.skillIconAssetIds, skill->AssetIconId());
    }

    for (auto const& enemy : enemies) {
        if (!enemy)
            continue;
        // Comes before the model check, because an enemy whose model is already listed may still
        // bring a different bullet.
        if (enemy->IsValidBullet())
            AddDistinct(lists.enemyBulletAssetIds, enemy->BulletAssetId());
        auto const& model = enemy->ModelAssetId();
        if (std::find(lists.enemyControllerAssetIds.begin(), lists.enemyControllerAssetIds.end(), model) != lists.enemyControllerAssetIds.end())
            continue;
        lists.enemyControllerAssetIds.push_back(model);
        // Reached once for each model, so the effects come from the first enemy listed with it.
        for (auto const& effect : enemy->SkillAssetIds())
            AddDistinct(lists.enemySkillVfxAssetIds, effect);
    }
    return lists;
}

}
