#pragma once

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
#include <vector>

namespace Brenmar::Data {
class UserInfo;
}

namespace Brenmar::Menu {

// The BP gauge of the raid screens: the points as images, the time to the
// next point counted down each second on the device clock, the recomputed BP
// written into the player record, and the way into the BP recovery dialog.
class RaidStaminaPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/RaidStaminaPanel";
    struct Bind {
        static constexpr std::string_view View = "View";
        static constexpr std::string_view PointImages = "View/PointImages";
        static constexpr std::string_view RecoveryTimeText = "View/RecoveryTimeText";
        static constexpr std::string_view RaidStaminaRecoveryButton = "View/RaidStaminaRecoveryButton";
        static constexpr std::array All { View, PointImages, RecoveryTimeText, RaidStaminaRecoveryButton };
    };
    static constexpr float TimerSeconds = 1.0f;

    platform::engine::Ref<platform::engine::SceneObject> view;
    std::vector<platform::engine::Ref<platform::ui::Image>> pointImages;
    platform::engine::Ref<platform::ui::Text> recoveryTimeText;
    platform::engine::Ref<platform::ui::Button> raidStaminaRecoveryButton;
    std::shared_ptr<Data::UserInfo> userInfo;
    std::int32_t remainSeconds { 0 };
    std::function<void()> onUpdateRaidStamina;

    // "<size=28>回復まで</size> " and the time to the next point.
    static std::string RecoveryText(std::int32_t remainSeconds);

    void Setup(std::function<void()> onUpdate);
    void UpdateUI() { SetUI(); }
    void Show();
    void Hide();
    bool IsTimerRunning() const { return IsRoutineRunning(m_timer); }

    void OnRaidStaminaRecoveryButtonTapped();

    // The images of the point row's children in order: one per BP point.
    static std::vector<platform::engine::Ref<platform::ui::Image>> PointImagesOf(platform::engine::SceneObject* row);

    // A panel from the package's template under `parent`, or null.
    static RaidStaminaPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent);

private:
    void SetUI();
    // False once BP is full: the timer stops.
    bool WorkingRecoveryStamina();
    void UpdateMaxStamina();
    void UpdateStaminaText();
    void UpdateStaminaPoint(std::int32_t points);
    void Notify();

    platform::engine::RoutineHandle m_timer;
};

}
