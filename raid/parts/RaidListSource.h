#pragma once

#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/parts/RecyclingListView.h"
#include "ui/PartTemplate.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Brenmar::Menu {

// The one list kit of the raid screens: each raid list controller keeps its
// rows here and names what a row needs. A row type gives
//   float CellSize() const;            the row's height
//   std::string_view Kind() const;     its template's name ("Normal", ...)
// and the controller's `setupCell(view, row, dataIndex)` draws it. Views are
// copies of `templateFolder` + Kind, named "{Kind}_{dataIndex}" so a tap by
// name finds a row, pooled per kind. With no rows the empty view shows
// instead of the list.
template<typename TRow>
class RaidListSource : public RecyclingListView::DataSource {
public:
    platform::engine::Ref<RecyclingListView> view;
    platform::engine::Ref<platform::engine::SceneObject> emptyView;
    // The height asked for a row past the end (the list asks before a reload lands).
    float fallbackCellSize { 0.0f };
    std::string templateFolder { "Menu/" };
    // The row a view past the end is drawn from (an empty row of the list's
    // plain kind); none makes no view there.
    std::optional<TRow> pastEndRow;
    std::function<void(platform::engine::SceneObject& view, TRow const& row, std::int32_t dataIndex)> setupCell;
    std::function<void(platform::engine::SceneObject& view)> onCellRecycled;

    ~RaidListSource() override
    {
        if (auto* list = view.Get(); list && list->GetDataSource() == this)
            list->SetDataSource(nullptr);
    }

    std::vector<TRow> const& Rows() const { return m_rows; }

    // A list view and the controller TController (whose `source` is one of
    // these) on the scroll view at `scrollPath` under `root`, with the empty
    // view at `emptyPath`; null when the layout has no such scroll view.
    template<typename TController>
    static TController* Install(platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath, float fallbackCellSize,
        std::string templateFolder)
    {
        auto* scroll = platform::assets::TemplateBinding::Find<platform::ui::ScrollRect>(root, scrollPath);
        if (!scroll)
            return nullptr;
        auto& list = scroll->Object().template AddComponent<RecyclingListView>();
        list.scrollRect = scroll;
        auto& controller = scroll->Object().template AddComponent<TController>();
        controller.source.view = &list;
        controller.source.emptyView = platform::assets::TemplateBinding::Find(root, emptyPath);
        controller.source.fallbackCellSize = fallbackCellSize;
        controller.source.templateFolder = std::move(templateFolder);
        return &controller;
    }

    // The rows shown from the normalised position (0 top, 1 bottom); the
    // list takes this source the first time only.
    void SetDataList(std::vector<TRow> rows, float normalizedPosition = 0.0f)
    {
        m_rows = std::move(rows);
        auto* list = view.Get();
        if (list && list->GetDataSource() != this)
            list->SetDataSource(this);
        bool const empty = m_rows.empty();
        if (auto* shown = emptyView.Get())
            shown->SetActive(empty);
        if (list) {
            list->Object().SetActive(!empty);
            list->ReloadData(normalizedPosition);
        }
    }

    float ScrollPosition() const { return view ? view->ScrollPosition() : 0.0f; }
    void SetScrollPosition(float position)
    {
        if (auto* list = view.Get())
            list->SetScrollPosition(position);
    }
    float NormalizedScrollPosition() const { return view ? view->NormalizedScrollPosition() : 0.0f; }
    void RefreshActiveCellViews()
    {
        if (auto* list = view.Get())
            list->RefreshActiveCellViews();
    }

    std::int32_t GetNumberOfCells() override { return static_cast<std::int32_t>(m_rows.size()); }

    float GetCellViewSize(std::int32_t dataIndex) override
    {
        auto const* row = RowAt(dataIndex);
        return row ? row->CellSize() : fallbackCellSize;
    }

    platform::engine::SceneObject* GetCellView(RecyclingListView& list, std::int32_t dataIndex) override
    {
        auto const* row = RowAt(dataIndex);
        if (!row && pastEndRow)
            row = &*pastEndRow;
        if (!row)
            return nullptr;
        std::string_view const kind = row->Kind();
        // The template's path is made only when no pooled view serves. Two
        // pointers keep the maker within std::function's own room: no allocation per row.
        auto* made = list.GetCellView(kind, [this, row](platform::engine::SceneObject& content) {
            return PartTemplate::Instantiate(content.GetEngine(), templateFolder + std::string(row->Kind()), &content);
        });
        if (!made)
            return nullptr;
        NameFor(*made, kind, dataIndex);
        Shows(*made, dataIndex);
        if (setupCell)
            setupCell(*made, *row, dataIndex);
        return made;
    }

    void RefreshCellView(platform::engine::SceneObject& cell) override
    {
        auto const* shown = Showing(cell);
        auto const* row = shown ? RowAt(shown->second) : nullptr;
        if (row && setupCell)
            setupCell(cell, *row, shown->second);
    }

    void CellViewRecycled(platform::engine::SceneObject& cell) override
    {
        std::erase_if(m_indexOf, [&cell](auto const& entry) { return entry.first == &cell; });
        if (onCellRecycled)
            onCellRecycled(cell);
    }

private:
    // "{Kind}_{dataIndex}", built in place and set only when it differs.
    static void NameFor(platform::engine::SceneObject& cell, std::string_view kind, std::int32_t dataIndex)
    {
        // Short names stay in the string's own room: no allocation.
        std::string name(kind);
        name.append(1, '_');
        char digits[16];
        auto const written = std::to_chars(digits, digits + sizeof digits, dataIndex);
        name.append(digits, written.ptr);
        if (cell.Name() != name)
            cell.SetName(std::move(name));
    }

    TRow const* RowAt(std::int32_t dataIndex) const
    {
        return dataIndex >= 0 && static_cast<std::size_t>(dataIndex) < m_rows.size() ? &m_rows[static_cast<std::size_t>(dataIndex)] : nullptr;
    }

    using Shown = std::pair<platform::engine::SceneObject const*, std::int32_t>;
    Shown const* Showing(platform::engine::SceneObject const& cell) const
    {
        auto const found = std::ranges::find(m_indexOf, &cell, &Shown::first);
        return found == m_indexOf.end() ? nullptr : &*found;
    }
    void Shows(platform::engine::SceneObject const& cell, std::int32_t dataIndex)
    {
        if (auto const found = std::ranges::find(m_indexOf, &cell, &Shown::first); found != m_indexOf.end())
            found->second = dataIndex;
        else
            m_indexOf.emplace_back(&cell, dataIndex);
    }

    std::vector<TRow> m_rows;
    // Which row each view in sight shows, for its redraw (a few views: a plain walk).
    std::vector<Shown> m_indexOf;
};

}
