#pragma once

#include "platform/assets/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Battle {

class ConditionData;

// One live condition's icon: its cover fills as the condition runs out (or
// its shield is used up), a stack count where the condition stacks, and the
// icon goes on the first frame its condition is finished.
class BattleConditionIcon : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Battle/BattleConditionIcon";
    struct Bind {
        static constexpr std::string_view Icon = "Icon";
        static constexpr std::string_view OverIcon = "OverIcon";
        static constexpr std::string_view Count = "Count";
        static constexpr std::string_view CountOverTen = "CountOverTen";
        static constexpr std::string_view Count1 = "CountOverTen/Count1";
        static constexpr std::string_view Count2 = "CountOverTen/Count2";
        static constexpr std::string_view All[] = { Icon, OverIcon, Count, CountOverTen, Count1, Count2 };
    };
    static constexpr int MaxShownCount = 99;

    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Image> imageOverIcon;
    platform::engine::Ref<platform::ui::Image> imageCount;
    platform::engine::Ref<platform::engine::SceneObject> objCountOverTen;
    platform::engine::Ref<platform::ui::Image> imageCount1;
    platform::engine::Ref<platform::ui::Image> imageCount2;
    std::int32_t count { 0 };
    // Named as the condition it shows; the type is written qualified.
    std::shared_ptr<Battle::ConditionData> ConditionData;

    // A copy of the icon template under `parent`, its parts bound; none (and
    // a log line) without a template.
    static BattleConditionIcon* Create(std::shared_ptr<platform::assets::ObjectTemplate const> const& prefab,
        platform::engine::SceneObject* parent);
    BattleConditionIcon* Setup(std::shared_ptr<Battle::ConditionData> condition, std::string const& iconId);
    // The elapsed fraction of the condition; 0 for one that lasts for ever.
    float RemainAmount() const;
    // The used fraction of a shield; 0 for a shield of no value.
    float RemainValueAmount() const;
    void UpdateCount();

private:
    platform::engine::Routine Follow();
    static void ShowCountSprite(platform::ui::Image* image, std::int32_t number);
};

}
