#pragma once

#include <memory>
#include <string>

namespace Brenmar::Battle {

class ConditionData;

// The hero's row of condition icons, as the condition list and its sums use it.
class ConditionIconRow {
public:
    virtual ~ConditionIconRow() = default;
    // Makes an icon that follows `condition` (and goes when it ends).
    virtual void AddConditionIcon(std::shared_ptr<ConditionData> const& condition, std::string const& iconId) = 0;
    // Moves icons between the shown and the hidden row by their condition's IsHide.
    virtual void UpdateHiddenIcons() = 0;
};

}
