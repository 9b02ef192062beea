/*
 * Builds a condition's icon id and stacking rule from a skill's buff texts; empty texts leave the
 * defaults.
 */
#include "data/master/ConditionInfo.h"

#include "data/MasterText.h"
#include "foundation/StringExtensions.h"

namespace Brenmar::Data {

ConditionInfo::ConditionInfo(std::string_view iconId, std::string_view addTypeText)
{
    if (!iconId.empty())
        ConditionIconId = std::string(iconId);
    if (addTypeText.empty())
        return;
    auto const parts = MasterText::Split(addTypeText, ':');
    ConditionAddType = static_cast<Data::ConditionAddType>(MasterText::ParseInt32(parts[0]));
    // "2:10,20" gives the rates 10 and 20. For another type, or without exactly one ':',
    // RateUpValue stays none.
    if (ConditionAddType == Data::ConditionAddType::RateUpAndTimeReset && parts.size() == 2)
        RateUpValue = StringExtensions::ToIntArray(parts[1], ',');
}

ConditionInfo::ConditionInfo(std::string_view, Data::ConditionAddType addType)
    : ConditionAddType(addType)
{
}

}
