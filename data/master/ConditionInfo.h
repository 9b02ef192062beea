#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

enum class ConditionAddType : std::int32_t {
    Default = 0,
    TimeReset = 1,
    RateUpAndTimeReset = 2,
    MultipleAndTimeReset = 3,
    Special = 4,
    JustOnceByConditionType = 5,
    JustOnceBySkillId = 6,
};

// How a skill's condition looks and stacks, built from the skill's buff fields.
class ConditionInfo {
public:
    ConditionInfo() = default;
    // From the icon id and the add-type text ("2:10,20"); a piece that is not a
    // decimal integer throws std::invalid_argument.
    ConditionInfo(std::string_view iconId, std::string_view addTypeText);
    ConditionInfo(std::string_view iconId, Data::ConditionAddType addType);

    std::optional<std::string> ConditionIconId;
    Data::ConditionAddType ConditionAddType = Data::ConditionAddType::Default;
    std::optional<std::vector<std::int32_t>> RateUpValue;
};

}
