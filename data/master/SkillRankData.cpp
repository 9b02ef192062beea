#include "data/master/SkillRankData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "data/master/SkillData.h"

namespace Brenmar::Data {

void SkillRankData::LazySetup()
{
    auto const owner = "SkillRankMst skill_rank_id " + std::to_string(skill_rank_id);
    LinkCheck::Run(owner, [&] { m_skillData = LinkCheck::Require(DB::GetSkillData(skill_id), "SkillMst", "skill_id", skill_id, owner); });
}

std::int32_t SkillRankData::GetEffectValue() const
{
    if (!m_skillData)
        return 0;
    return MasterText::FloorToInt(effect_rate * static_cast<float>(m_skillData->effect_value));
}

}
