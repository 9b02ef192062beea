#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/parts/RecyclingListView.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// What the present box's lists and the received rewards list share: a copy
// of the rows, a recycling list view that takes this as its data source on
// the first load, cells of one height made by `cellPrefab`, `view` shown
// while there are rows and `emptyView` while there are none. TCell has
// RefreshCellView(); the derived class names and fills each cell it hands out.
template<typename TRow, typename TCell>
class PresentListSource : public platform::engine::Component
    , public RecyclingListView::DataSource {
public:
    platform::engine::Ref<RecyclingListView> scroller;
    std::function<TCell*(platform::engine::SceneObject& content)> cellPrefab;
    float cellSize { 0.0f };
    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::engine::SceneObject> emptyView;

    float ScrollPosition() const
    {
        auto* list = scroller.Get();
        return list ? list->ScrollPosition() : 0.0f;
    }
    float NormalizedScrollPosition() const
    {
        auto* list = scroller.Get();
        return list ? list->NormalizedScrollPosition() : 0.0f;
    }
    void RefreshActiveCellViews()
    {
        if (auto* list = scroller.Get())
            list->RefreshActiveCellViews();
    }
    // Null outside the list.
    TRow const* GetCellDataOfIndex(std::int32_t index) const
    {
        return index >= 0 && index < static_cast<std::int32_t>(m_rows.size()) ? &m_rows[static_cast<std::size_t>(index)] : nullptr;
    }
    std::vector<TRow> const& Rows() const { return m_rows; }

    std::int32_t GetNumberOfCells() override { return static_cast<std::int32_t>(m_rows.size()); }
    float GetCellViewSize(std::int32_t) override { return cellSize; }
    platform::engine::SceneObject* GetCellView(RecyclingListView& list, std::int32_t dataIndex) override
    {
        auto* object = list.GetCellView([this](platform::engine::SceneObject& content) -> platform::engine::SceneObject* {
            auto* made = cellPrefab ? cellPrefab(content) : nullptr;
            return made ? &made->Object() : nullptr;
        });
        // Rows come top first on a reload: kept last, a reused cell keeps the
        // content's children in row order for whoever walks them.
        if (auto* parent = object ? object->Parent() : nullptr)
            object->SetSiblingIndex(parent->Children().size() - 1);
        auto* cell = object ? object->template GetComponent<TCell>() : nullptr;
        if (cell && GetCellDataOfIndex(dataIndex))
            FillCell(*cell, dataIndex, m_rows[static_cast<std::size_t>(dataIndex)]);
        return object;
    }
    void RefreshCellView(platform::engine::SceneObject& cellView) override
    {
        if (auto* cell = cellView.template GetComponent<TCell>())
            cell->RefreshCellView();
    }

protected:
    // Copies the rows and shows them from the normalised position (0 top).
    void Load(std::vector<TRow> rows, float normalizedPosition)
    {
        auto* list = scroller.Get();
        if (!m_initialized && list) {
            list->SetDataSource(this);
            m_initialized = true;
        }
        m_rows = std::move(rows);
        if (auto* shown = view.Get())
            shown->SetActive(!m_rows.empty());
        if (auto* empty = emptyView.Get())
            empty->SetActive(m_rows.empty());
        if (list)
            list->ReloadData(normalizedPosition);
    }
    virtual void FillCell(TCell& cell, std::int32_t dataIndex, TRow const& row) = 0;

    void OnDestroy() override
    {
        if (auto* list = scroller.Get(); list && list->GetDataSource() == this)
            list->SetDataSource(nullptr);
    }

private:
    std::vector<TRow> m_rows;
    bool m_initialized { false };
};

}
