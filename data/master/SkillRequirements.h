#pragma once

#include "data/Forward.h"
#include "data/master/SkillType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

enum class SpecialRequirements : std::int32_t {
    None = 0,
    HpShortage = 1,
    HpOverage = 2,
    Probability = 3,
    Special = 4,
};

// The condition, parsed from a skill's special_condition text, under which
// the skill calls another one: "1:30>1205", "3:50>1205/x1", "4:10,20,30".
class SkillRequirements {
public:
    // Parses `text`; the called skill is looked up under the data check. A
    // number that does not parse throws std::invalid_argument.
    SkillRequirements(std::int32_t skillId, Data::SkillType skillType, std::string_view text);

    // The skill to call; links within the skill table are weak, so a skill
    // that calls itself does not keep itself alive.
    std::shared_ptr<Data::SkillData> SkillData() const { return m_skillData.lock(); }

    SpecialRequirements Requirement = SpecialRequirements::None;
    float RequirementValue = 0;
    bool isSkillCallOnce = false;
    bool isSkillGrow = true;
    std::optional<std::vector<std::int32_t>> RateUpValues;

private:
    std::weak_ptr<Data::SkillData> m_skillData;
};

}
