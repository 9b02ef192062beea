#pragma once

#include "data/Forward.h"

#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {

// The further skills that a skill triggers. Owned by its main skill.
class SubSkillData {
public:
    explicit SubSkillData(Data::SkillData const* mainSkill)
        : m_mainSkill(mainSkill)
    {
    }

    Data::SkillData const* MainSkillData() const { return m_mainSkill; }
    // None when the skill lists no sub-skills; a missing skill is a null entry.
    std::optional<std::vector<std::shared_ptr<Data::SkillData>>> SubSkillDatas() const;

    void SetSubSkillDatas(std::vector<std::weak_ptr<Data::SkillData>> links) { m_subSkills = std::move(links); }

private:
    Data::SkillData const* m_mainSkill;
    std::optional<std::vector<std::weak_ptr<Data::SkillData>>> m_subSkills;
};

}
