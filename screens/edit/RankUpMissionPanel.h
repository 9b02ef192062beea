#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class MissionInfo;
class MissionData;
}

namespace Brenmar::Menu {

// One condition of the next hero rank: what to reach, the progress counted
// (not clamped), a slider, and a mark once it is reached.
class RankUpMissionPanel : public platform::engine::Component {
public:
    static constexpr char const* ClassName = "RankUpMissionPanel";
    static constexpr char const* TemplatePath = "Menu/RankUpMissionPanel";
    struct Bind {
        static constexpr std::string_view TextMission = "TextMission";
        static constexpr std::string_view TextProgress = "TextProgress";
        static constexpr std::string_view SliderProgress = "SliderProgress";
        static constexpr std::string_view ObjComplete = "ObjComplete";
        static constexpr std::array All { TextMission, TextProgress, SliderProgress, ObjComplete };
    };

    platform::engine::Ref<platform::ui::Text> textMission;
    platform::engine::Ref<platform::ui::Text> textProgress;
    platform::engine::Ref<platform::ui::Slider> sliderProgress;
    platform::engine::Ref<platform::engine::SceneObject> objComplete;

    bool IsComplete() const { return m_isComplete; }

    // A target of 0 counts as reached, the slider full.
    void Setup(std::string const& description, std::int32_t progress, std::int32_t maxProgress);
    // A mission's row: "【" + its description + "】を達成", the player's
    // progress record (0 without one) out of the mission's target.
    void Setup(Data::MissionData const& mission, Data::MissionInfo const* missionInfo);

    static void RegisterTemplate(platform::engine::Engine& engine);

private:
    bool m_isComplete { false };
};

}
