#pragma once

#include "screens/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <memory>

namespace Brenmar::Menu {

// A bonus-up banner of the quest panel: shown while the badge record's bonus
// period runs, counting down each second; a tap opens the bonus-up dialog.
class BonusUpPanel : public platform::engine::Component {
public:
    static constexpr float CountDownInterval = 1.0f;

    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::ui::Text> remainTimeText;
    platform::engine::Ref<platform::ui::Button> button;

    // Hidden until the first badge answer.
    void Setup();
    // Takes the current badge record and restarts the countdown.
    void UpdateUI();
    void Show();
    void Hide();
    void OnButtonTapped();

    // "あと " + the remaining time in its largest unit.
    static std::string RemainText(std::int32_t seconds);

protected:
    void OnStart() override;

private:
    // False once the period is over (the countdown stops).
    bool CountDownStep();

    std::shared_ptr<Data::BadgeInfo> badgeInfo;
    platform::engine::RoutineHandle m_countDown;
};

}
