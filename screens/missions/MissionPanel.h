#pragma once

#include "data/Forward.h"
#include "foundation/scroll/IInfiniteScrollItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class MissionData;
class MissionEventInfo;
class MissionInfo;
class MissionWeeklyInfo;
}

namespace Brenmar::Menu {

class ReceiveResultIcon;

// One mission row of the missions screen: the reward icon and its caption,
// the mission, its progress, the receive button and, on weekly rows, the
// time left. Holds exactly one of the three mission records.
class MissionPanel : public platform::engine::Component, public InfiniteScrollUI::IInfiniteScrollItem {
public:
    static constexpr char const* ClassName = "MissionPanel";
    static constexpr char const* TemplatePath = "Menu/MissionPanel";
    struct Bind {
        static constexpr std::string_view IconRoot = "IconRoot";
        static constexpr std::string_view TimeLimitPanel = "TimeLimitPanel";
        static constexpr std::string_view TextTimeLimit = "TimeLimitPanel/TextTimeLimit";
        static constexpr std::string_view ReceivedPanel = "ReceivedPanel";
        static constexpr std::string_view ButtonReceive = "ButtonReceive";
        static constexpr std::string_view ReceiveButtonMask = "ButtonReceive/Mask";
        static constexpr std::string_view TextMission = "TextMission";
        static constexpr std::string_view TextProgress = "TextProgress";
        static constexpr std::string_view TextRewardDescription = "TextRewardDescription";
        static constexpr std::string_view SliderProgress = "SliderProgress";
        static constexpr std::array All { IconRoot, TimeLimitPanel, TextTimeLimit, ReceivedPanel, ButtonReceive, ReceiveButtonMask, TextMission,
            TextProgress, TextRewardDescription, SliderProgress };
    };
    static constexpr std::string_view RemainPrefix = "あと";

    platform::engine::Ref<platform::engine::SceneObject> goIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> goTimeLimitPanel;
    platform::engine::Ref<platform::engine::SceneObject> goReceivedPanel;
    platform::engine::Ref<platform::engine::SceneObject> goReceiveButtonMask;
    platform::engine::Ref<platform::ui::Text> textMission;
    platform::engine::Ref<platform::ui::Text> textProgress;
    platform::engine::Ref<platform::ui::Text> textTimeLimit;
    platform::engine::Ref<platform::ui::Text> textRewardDescription;
    platform::engine::Ref<platform::ui::Slider> sliderProgress;
    platform::engine::Ref<platform::ui::Button> receiveButton;
    std::int32_t presentId { 0 };
    platform::engine::Ref<ReceiveResultIcon> receiveResultIcon;
    std::function<void()> onReceived;
    std::function<void()> onRelease;

    // The row view template (the package's row with this component bound),
    // registered with the engine for the recycling lists.
    static void RegisterTemplate(platform::engine::Engine& engine);

    void Setup(std::shared_ptr<Data::MissionInfo> info, std::function<void()> received, std::function<void()> release);
    void Setup(std::shared_ptr<Data::MissionWeeklyInfo> info, std::function<void()> received, std::function<void()> release);
    void Setup(std::shared_ptr<Data::MissionEventInfo> info, std::function<void()> received, std::function<void()> release);
    void UpdateMissionInfo();
    // Receives this row's reward; `onCompleted` after a success.
    void OnPresentGetButtonTapped(std::function<void()> onCompleted = {});

    bool HasMissionInfo() const { return m_normal != nullptr; }
    bool HasMissionWeeklyInfo() const { return m_weekly != nullptr; }
    bool HasMissionEventInfo() const { return m_event != nullptr; }
    std::int32_t MissionId() const;
    bool IsAchived() const;
    bool IsReceived() const;
    std::int32_t Sort() const;

    void UpdateItem(std::int32_t count, platform::engine::SceneObject* item) override;
    void SetOnUpdateItem(std::function<void(std::int32_t, platform::engine::SceneObject*)> onUpdateItem) override;

    // "{0}/{1}", shown as the server sends it (above the target too).
    static std::string ProgressText(std::int32_t progress, std::int32_t target);
    // Progress over target in 0..1; a target of 0 is done.
    static float ProgressValue(std::int32_t progress, std::int32_t target);
    // "あと" and the largest unit of the time left.
    static std::string RemainText(std::int64_t seconds);

private:
    void Stored(std::function<void()> received, std::function<void()> release);
    std::shared_ptr<Data::MissionData> const* Master() const;
    void StartCountDown();
    // False when the limit has come (the row is released).
    bool ShowRemain();
    static platform::engine::Routine CountDownRoutine(MissionPanel* self);

    std::shared_ptr<Data::MissionInfo> m_normal;
    std::shared_ptr<Data::MissionWeeklyInfo> m_weekly;
    std::shared_ptr<Data::MissionEventInfo> m_event;
    std::function<void(std::int32_t, platform::engine::SceneObject*)> m_onUpdateItem;
    platform::engine::RoutineHandle m_countDown;
};

}
