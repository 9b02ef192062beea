#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

// A vertical list over a scroll view that keeps row views only for the rows
// in sight: a row that scrolls out gives its view back to the free pool of
// its kind (rows of different templates never swap views), a row that
// scrolls in asks the data source for a view (a free one of its kind reused,
// else a new one). A view whose row left sight in the same pass goes straight
// to a row coming in, staying active, so scrolling turns no object off and on.
// Row 0 sits at the top; the scroll position is how far the content has
// moved up, 0 at the top. Sits on the scroll view's object.
class RecyclingListView : public platform::engine::Component {
public:
    class DataSource {
    public:
        virtual ~DataSource() = default;
        virtual std::int32_t GetNumberOfCells() = 0;
        virtual float GetCellViewSize(std::int32_t dataIndex) = 0;
        // The view that shows the row, from GetCellView.
        virtual platform::engine::SceneObject* GetCellView(RecyclingListView& list, std::int32_t dataIndex) = 0;
        // Redraws a view in sight from its own row.
        virtual void RefreshCellView(platform::engine::SceneObject& view) = 0;
        // The view left sight and waits in its pool (to let go of what it shows).
        virtual void CellViewRecycled(platform::engine::SceneObject& /*view*/) { }
    };

    platform::engine::Ref<platform::ui::ScrollRect> scrollRect;
    float spacing { 0.0f };

    // The source must outlive the list or be cleared with SetDataSource(nullptr).
    void SetDataSource(DataSource* source) { m_source = source; }
    DataSource* GetDataSource() const { return m_source; }

    using MakeView = std::function<platform::engine::SceneObject*(platform::engine::SceneObject& content)>;
    // A free view of the pool `kind` (one per row template), or a new one
    // made by `make` under the content.
    platform::engine::SceneObject* GetCellView(std::string_view kind, MakeView const& make);
    // The lists whose rows share one template.
    platform::engine::SceneObject* GetCellView(MakeView const& make) { return GetCellView(std::string_view(), make); }
    // Rebuilds the rows in sight, the content placed at the normalised
    // position (0 top, 1 bottom).
    void ReloadData(float normalizedPosition = 0.0f);
    // Puts the row at the top (as far as the list can scroll).
    void JumpToDataIndex(std::int32_t dataIndex);
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    void RefreshActiveCellViews();

    // The rows in sight with their views, top first.
    std::vector<std::pair<std::int32_t, platform::engine::SceneObject*>> ActiveCellViews() const;
    float ScrollSize() const;

protected:
    void OnLateFrame() override;

private:
    platform::ui::RectTransform* Content() const;
    float ViewportHeight() const;
    void Relayout();
    // The viewport's height when the caller has just read it.
    void UpdateVisible(bool force, std::optional<float> viewportHeight = std::nullopt);
    // The last row that begins at or above `top` (0 when none does).
    std::int32_t FirstRowAt(float top);

    struct ActiveView {
        std::int32_t index;
        platform::engine::Ref<platform::engine::SceneObject> view;
        std::size_t pool;
    };
    struct Pool {
        std::string kind;
        std::vector<platform::engine::Ref<platform::engine::SceneObject>> views;
    };
    std::size_t PoolOf(std::string_view kind);
    bool IsActive(std::int32_t dataIndex) const;
    // The row left sight: its source is told, and its view waits, still
    // active, for a row coming into sight in the same pass.
    void Retire(ActiveView const& active);
    // The views no row took in this pass go to their pools, inactive.
    void PoolSpares();

    DataSource* m_source { nullptr };
    std::vector<float> m_offsets;
    // Whether each offset is at least the one before, and where the last pass began.
    bool m_offsetsRise { true };
    std::int32_t m_firstShown { 0 };
    float m_contentHeight { 0.0f };
    // The rows in sight, by index. The vectors keep their room, so a scrolled
    // frame allocates nothing once the rows in sight have been seen.
    std::vector<ActiveView> m_active;
    std::vector<ActiveView> m_spare;
    std::vector<Pool> m_pools;
    // The pool of the view GetCellView handed out last, for the row that asked.
    std::size_t m_handedPool { 0 };
    float m_shownPosition { -1.0f };
};

}
