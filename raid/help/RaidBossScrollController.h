#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "raid/parts/RaidListSource.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Brenmar::Menu {

// A list of boss rows (the help list's, the history's two): rows from
// `templateFolder` + "Normal", a row's tap forwarding the boss's id. A view
// that can stop a countdown stops it when it leaves sight; its redraw
// stops it itself.
template<typename TView, typename TRow>
class RaidBossScrollController : public platform::engine::Component {
public:
    using Tapped = std::function<void(std::int64_t raidBossUniqueId)>;

    platform::engine::Ref<RecyclingListView> scroller;
    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::engine::SceneObject> emptyView;
    std::string templateFolder;

    void SetDataList(std::vector<TRow> rows, float scrollPositionFactor, Tapped onTapped)
    {
        m_onTapped = std::move(onTapped);
        if (m_source.view.Get() != scroller.Get()) {
            m_source.view = scroller;
            m_source.emptyView = emptyView;
            m_source.templateFolder = templateFolder;
            m_source.fallbackCellSize = TRow::DefaultCellSize;
            // The source is this list's own member, so its two callbacks never
            // outlive the list: they hold it directly. The tap forwarder lives
            // in the view, which may outlive the list, so it holds a handle.
            m_source.setupCell = [this](platform::engine::SceneObject& cell, TRow const& row, std::int32_t) {
                auto& shown = ViewOf(cell);
                // The views are this list's own: the forwarder is set once, as each redraw would allocate it again.
                if (!shown.onCellButtonClicked) {
                    shown.onCellButtonClicked = [self = platform::engine::Ref<RaidBossScrollController>(this)](std::int64_t raidBossUniqueId) {
                        if (auto* controller = self.Get(); controller && controller->m_onTapped)
                            controller->m_onTapped(raidBossUniqueId);
                    };
                }
                shown.SetData(row);
            };
            m_source.onCellRecycled = [this](platform::engine::SceneObject& cell) {
                if constexpr (requires(TView& v) { v.StopCountDown(); }) {
                    auto* shown = MadeViewOf(cell);
                    if (!shown)
                        shown = cell.GetComponent<TView>();
                    if (shown)
                        shown->StopCountDown();
                }
            };
        }
        m_source.SetDataList(std::move(rows), scrollPositionFactor);
    }
    float ScrollPosition() const { return m_source.ScrollPosition(); }
    float NormalizedScrollPosition() const { return m_source.NormalizedScrollPosition(); }
    void RefreshActiveCellViews() { m_source.RefreshActiveCellViews(); }
    std::vector<TRow> const& Rows() const { return m_source.Rows(); }

private:
    // The row component of each view this list made, found without a search
    // through the view's components on every redraw.
    TView* MadeViewOf(platform::engine::SceneObject const& cell)
    {
        for (auto const& [object, shown] : m_views) {
            if (object == &cell)
                return shown.Get();
        }
        return nullptr;
    }
    TView& ViewOf(platform::engine::SceneObject& cell)
    {
        if (auto* made = MadeViewOf(cell))
            return *made;
        auto& shown = TView::On(cell);
        std::erase_if(m_views, [&cell](auto const& entry) { return entry.first == &cell; });
        m_views.emplace_back(&cell, &shown);
        return shown;
    }

    Tapped m_onTapped;
    RaidListSource<TRow> m_source;
    std::vector<std::pair<platform::engine::SceneObject const*, platform::engine::Ref<TView>>> m_views;
};

}
