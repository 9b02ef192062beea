#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/quest/EventQuestCellData.h"
#include "screens/parts/RecyclingListView.h"

#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Menu {

class EventQuestCellView;

// The event group list's rows: it owns a copy of them and hands the list
// view a reused row view per row in sight, named "Normal_{0}" by its index.
class EventQuestScrollController : public platform::engine::Component
    , public RecyclingListView::DataSource {
public:
    using TapAction = std::function<void(std::shared_ptr<Data::QuestChapterGroupData> const&)>;

    static constexpr float ElasticityOnValue = 0.1f;

    platform::engine::Ref<RecyclingListView> scroller;
    // Builds one row view under the list's content.
    std::function<EventQuestCellView*(platform::engine::SceneObject& content)> cellViewPrefab;
    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::engine::SceneObject> emptyView;
    platform::engine::Ref<platform::ui::ScrollRect> scrollRect;

    void SetDataList(std::vector<EventQuestCellData> data, float scrollPositionFactor, TapAction onTapped);
    void CellButtonClicked(std::shared_ptr<Data::QuestChapterGroupData> const& group);
    void ElasticityOff();
    void ElasticityOn();
    void JumpToScrollPosition(float position);
    // To the first row of the same group, the first row when none is.
    void JumpToData(EventQuestCellData const& row);
    float ScrollPosition() const;
    float NormalizedScrollPosition() const;
    void RefreshActiveCellViews();

    std::vector<EventQuestCellData> const& Data() const { return _data; }

    std::int32_t GetNumberOfCells() override;
    float GetCellViewSize(std::int32_t dataIndex) override;
    platform::engine::SceneObject* GetCellView(RecyclingListView& list, std::int32_t dataIndex) override;
    void RefreshCellView(platform::engine::SceneObject& cellView) override;

protected:
    void OnDestroy() override;

private:
    std::vector<EventQuestCellData> _data;
    bool initialized { false };
    TapAction onEventButtonTapped;
};

}
