#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Brenmar::Battle {

// A plain skill button: it shows the skill's icon and runs its action when tapped.
class BattleSkillIcon : public platform::engine::Component {
public:
    struct Bind {
        static constexpr std::string_view SkillIcon = "SkillIcon";
    };
    platform::engine::Ref<platform::ui::Image> skillIcon;
    std::shared_ptr<Data::SkillData const> skillData;
    std::function<void()> onSkillExecute;

    // Adds the button to `object` with its icon bound and its click wired.
    static BattleSkillIcon* Attach(platform::engine::SceneObject& object);
    BattleSkillIcon* Setup(std::shared_ptr<Data::SkillData const> skill, std::function<void()> action);
    void OnIconButtonTapped();
};

}
