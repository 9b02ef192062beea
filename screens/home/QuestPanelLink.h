#pragma once

#include "platform/engine/Ref.h"
#include "screens/home/HomeQuestPanel.h"

#include <vector>

namespace Brenmar::Menu {

class BonusUpPanel;
class QuestSelectInfoPanel;

// The home screen's hold on its quest selection panel, with the bonus-up
// banners that sit on the panel and follow each badge answer.
class QuestPanelLink final : public HomeQuestPanel {
public:
    platform::engine::Ref<QuestSelectInfoPanel> panel;
    std::vector<platform::engine::Ref<BonusUpPanel>> bonusUpPanels;

    void Setup(QuestSkip onQuestSkip, std::optional<std::int32_t> chapterId) override;
    bool IsPause() const override;
    void Show() override;
    void Hide() override;
    void Pause() override;
    void Resume() override;
    bool StartInAnimation() override;
    bool StartOutAnimation() override;
    float OutAnimationTime() const override;
    void TopMenuTransition() override;
    void UpdateBadgeUIParts() override;
};

}
