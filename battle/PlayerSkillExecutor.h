#pragma once

#include "data/Forward.h"

#include <memory>
#include <string>

namespace Brenmar::Battle {

// The battle manager's skill run (`OnPlayerSkillExecute`), which a condition
// calls when its requirement holds.
class PlayerSkillExecutor {
public:
    virtual ~PlayerSkillExecutor() = default;
    virtual void OnPlayerSkillExecute(std::shared_ptr<Data::SkillData const> const& skill, float effectRate,
        std::string const& cutinImgId, bool isUnit, bool isAbility, bool isAutoCall, bool isPlayVfx)
        = 0;
};

}
