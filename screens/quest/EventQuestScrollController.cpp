/*
 * Serves the list view as its data source from an owned copy of the rows. SetDataList registers
 * the source once, swaps in the rows and the tap handler and then reloads, after which the list
 * asks back for the count, the sizes and the row views. A tap travels from the row view through
 * CellButtonClicked to the handler given last.
 */
#include "screens/quest/EventQuestScrollController.h"

#include "data/master/QuestChapterGroupData.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/quest/EventQuestCellView.h"

#include <algorithm>
#include <string>

namespace Brenmar::Menu {

void EventQuestScrollController::SetDataList(std::vector<EventQuestCellData> data, float scrollPositionFactor, TapAction onTapped)
{
    auto* list = scroller.Get();
    // A call made without a list leaves the flag false, so a later call can still register the
    // source.
    if (!initialized && list) {
        list->SetDataSource(this);
        initialized = true;
    }
    _data = std::move(data);
    onEventButtonTapped = std::move(onTapped);
    if (auto* shown = view.Get())
        shown->SetActive(!_data.empty());
    if (auto* empty = emptyView.Get())
        empty->SetActive(_data.empty());
    // The reload comes last, so that the list finds the new rows when it asks for them.
    if (list)
        list->ReloadData(scrollPositionFactor);
}

void EventQuestScrollController::CellButtonClicked(std::shared_ptr<Data::QuestChapterGroupData> const& group)
{
    // The copy keeps the handler alive if it calls SetDataList, which replaces the stored one.
    if (auto action = onEventButtonTapped)
        action(group);
}

void EventQuestScrollController::ElasticityOff()
{
    if (auto* scroll = scrollRect.Get())
        scroll->SetElasticity(0.0f);
}

void EventQuestScrollController::ElasticityOn()
{
    if (auto* scroll = scrollRect.Get())
        scroll->SetElasticity(ElasticityOnValue);
}

void EventQuestScrollController::JumpToScrollPosition(float position)
{
    if (auto* list = scroller.Get())
        list->SetScrollPosition(position);
}

void EventQuestScrollController::JumpToData(EventQuestCellData const& row)
{
    // Groups are matched by id and not by pointer, so a row built afresh still finds its place.
    // With ids 3, 5, 5 in the list and 5 wanted, the index is 1.
    auto const id = row.ChapterGroupData ? std::optional(row.ChapterGroupData->ChapterGroup()) : std::nullopt;
    auto const found = std::ranges::find_if(_data, [&](EventQuestCellData const& each) {
        return id && each.ChapterGroupData && each.ChapterGroupData->ChapterGroup() == *id;
    });
    auto const index = found == _data.end() ? 0 : static_cast<std::int32_t>(found - _data.begin());
    if (auto* list = scroller.Get())
        list->JumpToDataIndex(index);
}

float EventQuestScrollController::ScrollPosition() const
{
    auto* list = scroller.Get();
    return list ? list->ScrollPosition() : 0.0f;
}

float EventQuestScrollController::NormalizedScrollPosition() const
{
    auto* list = scroller.Get();
    return list ? list->NormalizedScrollPosition() : 0.0f;
}

void EventQuestScrollController::RefreshActiveCellViews()
{
    if (auto* list = scroller.Get())
        list->RefreshActiveCellViews();
}

std::int32_t EventQuestScrollController::GetNumberOfCells()
{
    return static_cast<std::int32_t>(_data.size());
}

float EventQuestScrollController::GetCellViewSize(std::int32_t dataIndex)
{
    // An index outside the rows gets the default size of 170 instead of a read past the vector.
    if (dataIndex < 0 || dataIndex >= GetNumberOfCells())
        return EventQuestCellData::DefaultCellSize;
    return _data[static_cast<std::size_t>(dataIndex)].CellSize;
}

platform::engine::SceneObject* EventQuestScrollController::GetCellView(RecyclingListView& list, std::int32_t dataIndex)
{
    auto* object = list.GetCellView([this](platform::engine::SceneObject& content) -> platform::engine::SceneObject* {
        // With no cellViewPrefab set this gives null, since calling an empty std::function would
        // throw.
        auto* made = cellViewPrefab ? cellViewPrefab(content) : nullptr;
        return made ? &made->Object() : nullptr;
    });
    auto* cell = object ? object->GetComponent<EventQuestCellView>() : nullptr;
    if (!cell)
        return object;
    // Set on every request, because a reused row still carries the name of its former index.
    object->SetName("Normal_" + std::to_string(dataIndex));
    platform::engine::Ref<EventQuestScrollController> self(this);
    cell->onCellButtonClicked = [self](std::shared_ptr<Data::QuestChapterGroupData> const& group) {
        if (auto* controller = self.Get())
            controller->CellButtonClicked(group);
    };
    if (dataIndex >= 0 && dataIndex < GetNumberOfCells())
        cell->SetData(_data[static_cast<std::size_t>(dataIndex)]);
    return object;
}

void EventQuestScrollController::RefreshCellView(platform::engine::SceneObject& cellView)
{
    // The row redraws from its own copy of the data; a change in _data reaches it only through
    // GetCellView.
    if (auto* cell = cellView.GetComponent<EventQuestCellView>())
        cell->UpdateCell();
}

void EventQuestScrollController::OnDestroy()
{
    // The list must not keep a pointer to a destroyed source, but one that has since been given
    // another source keeps that.
    if (auto* list = scroller.Get(); list && list->GetDataSource() == this)
        list->SetDataSource(nullptr);
}

}
