/*
 * Turns a skill's weak links into shared pointers the caller holds.
 */
#include "data/master/SubSkillData.h"

#include "data/master/SkillData.h"

namespace Brenmar::Data {

std::optional<std::vector<std::shared_ptr<SkillData>>> SubSkillData::SubSkillDatas() const
{
    if (!m_subSkills)
        return std::nullopt;
    std::vector<std::shared_ptr<SkillData>> skills;
    skills.reserve(m_subSkills->size());
    // An expired link locks to null and keeps its place.
    for (auto const& link : *m_subSkills)
        skills.push_back(link.lock());
    return skills;
}

}
