#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// One row of the hero rank's bonus: the label, the value before (only when
// there is one), the value after and the rise.
class EnhanceLevelCapStatus : public platform::engine::Component {
public:
    // The row's parts, by name path under the row.
    struct Bind {
        static constexpr std::string_view TextLabel = "TextLabel";
        static constexpr std::string_view TextBefore = "TextBefore";
        static constexpr std::string_view ObjSpace = "ObjSpace";
        static constexpr std::string_view TextAfter = "TextAfter";
        static constexpr std::string_view TextAddValue = "TextAddValue";
        static constexpr std::array All { TextLabel, TextBefore, ObjSpace, TextAfter, TextAddValue };
    };

    platform::engine::Ref<platform::ui::Text> textLabel;
    platform::engine::Ref<platform::ui::Text> textBefore;
    platform::engine::Ref<platform::ui::Text> textAfter;
    platform::engine::Ref<platform::ui::Text> textAddValue;
    platform::engine::Ref<platform::engine::SceneObject> objSpace;

    void Setup(std::string const& label, std::int32_t afterValue, std::int32_t addValue, std::int32_t beforeValue);

    // Adds the row component to `row` and binds its parts.
    static EnhanceLevelCapStatus* Bound(platform::engine::SceneObject* row);
};

}
