#pragma once

#include "platform/engine/Ref.h"
#include "screens/home/HomeQuestPanel.h"

#include <vector>

namespace Brenmar::Menu {

class BonusUpPanel;

// The home screen's panel area while the quest selection panel is not in
// this build: it carries only the bonus-up banners, which follow the badge
// answers; the quest menus themselves are absent.
class HomeBonusBanners final : public HomeQuestPanel {
public:
    std::vector<platform::engine::Ref<BonusUpPanel>> bonusUpPanels;

    void Setup(QuestSkip, std::optional<std::int32_t>) override;
    bool IsPause() const override { return isPause; }
    void Show() override { isPause = false; }
    void Hide() override { }
    void Pause() override { isPause = true; }
    void Resume() override { isPause = false; }
    bool StartInAnimation() override { return false; }
    bool StartOutAnimation() override { return false; }
    float OutAnimationTime() const override { return 0.0f; }
    void TopMenuTransition() override { }
    void UpdateBadgeUIParts() override;

private:
    bool isPause { false };
};

}
