#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "screens/quest/EventQuestCellData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Menu {

// One reusable row of the event group list: the group's banner (its name
// while none came), the new and clear marks and the countdown to the
// group's end, counted every second until it ends. A reused row stops the
// old countdown and drops a banner that arrives for the group it showed
// before.
class EventQuestCellView : public platform::engine::Component {
public:
    using ClickAction = std::function<void(std::shared_ptr<Data::QuestChapterGroupData> const&)>;

    platform::engine::Ref<platform::ui::Text> loadingText;
    platform::engine::Ref<platform::engine::SceneObject> bannerPanel;
    platform::engine::Ref<platform::ui::Image> bannerImage;
    platform::engine::Ref<platform::engine::SceneObject> remainTimePanel;
    platform::engine::Ref<platform::ui::Text> remainTimeText;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestNew;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestClear;

    ClickAction onCellButtonClicked;

    void SetData(EventQuestCellData data);
    void UpdateCell();
    void OnCellButtonClick();
    std::optional<EventQuestCellData> const& Data() const { return _data; }
    bool IsCountingDown() const { return IsRoutineRunning(m_countDown); }

protected:
    // A row shown again (its list was hidden) goes on counting.
    void OnEnable() override;

private:
    void SetEmpty();
    void StartCountDown();
    // Shows the remaining time; true once the group has ended or has no end.
    bool SetRemainTime(Data::QuestChapterGroupData const& group);
    static platform::engine::Routine CountDownRoutine(EventQuestCellView* self);

    std::optional<EventQuestCellData> _data;
    platform::engine::RoutineHandle m_countDown;
    std::string m_bannerAssetId;
};

}
