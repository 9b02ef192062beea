#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "screens/home/RaidHomeButton.h"

#include <array>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
class BadgeInfo;
}

namespace Brenmar::Menu {

// Home's raid button face: the phase, and while the player has joined the
// live event the next countdown (own boss escaping, group boss spawning),
// redrawn every 0.2 s from the badge record's device-clock deadlines.
class RaidHomeButtonController : public platform::engine::Component {
public:
    // The parts under home's raid button, by name path from the button.
    struct Bind {
        static constexpr std::string_view PhaseText = "PhaseText";
        static constexpr std::string_view RemainTimeView = "RemainTimeView";
        static constexpr std::string_view RemainTimeLabelText = "RemainTimeView/RemainTimeLabelText";
        static constexpr std::string_view RemainTimeText = "RemainTimeView/RemainTimeText";
        static constexpr std::array All { PhaseText, RemainTimeView, RemainTimeLabelText, RemainTimeText };
    };
    static constexpr float TimerSeconds = 0.2f;
    static constexpr std::string_view EntryText = "レイド\n参加登録";
    static constexpr std::string_view StoredText = "集計中";
    static constexpr std::string_view ResultText = "結果発表中";
    static constexpr std::string_view SpawnedText = "<size=80%>レイドボス</size>\n出現中!!";
    static constexpr std::string_view WaitingText = "<size=80%>レイドボス</size>\n出現待機中";
    static constexpr std::string_view SpawnSoonText = "レイドボス";
    static constexpr std::string_view EscapeLabel = "逃亡まで";
    static constexpr std::string_view SpawnLabel = "出現まで";

    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::ui::Text> phaseText;
    platform::engine::Ref<platform::engine::SceneObject> remainTimeView;
    platform::engine::Ref<platform::ui::Text> remainTimeLabelText;
    platform::engine::Ref<platform::ui::Text> remainTimeText;
    std::shared_ptr<Data::BadgeInfo> _badgeInfo;

    void Setup(std::shared_ptr<Data::BadgeInfo> badgeInfo);
    void Show();
    void Hide();
    bool IsTimerRunning() const { return IsRoutineRunning(m_timer); }

    // The controller on `button`, added and bound on first use.
    static RaidHomeButtonController& On(platform::engine::SceneObject& button);

private:
    void SetUI();
    // False when the face is final: the timer stops.
    bool WorkingCountDown();
    void SetPhaseText(std::string const& text);
    void SetRemainTime(bool shown, std::string_view label = {}, std::string const& time = {});

    platform::engine::RoutineHandle m_timer;
};

// The face the first scene installs for home's raid button.
class RaidHomeButtonFace final : public RaidHomeButton {
public:
    void Setup(platform::engine::SceneObject& button, std::shared_ptr<Data::BadgeInfo> const& badge) override;
    void Hide(platform::engine::SceneObject& button) override;
};

}
