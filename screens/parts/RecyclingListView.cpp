#include "screens/parts/RecyclingListView.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace Brenmar::Menu {

namespace {

void PinToTop(platform::ui::RectTransform& rect)
{
    rect.SetAnchorMin({ 0.0f, 1.0f });
    rect.SetAnchorMax({ 1.0f, 1.0f });
    rect.SetPivot({ 0.5f, 1.0f });
}

platform::ui::RectTransform* RectTransformOf(platform::engine::SceneObject& object)
{
    return object.GetComponent<platform::ui::RectTransform>();
}

}

platform::ui::RectTransform* RecyclingListView::Content() const
{
    auto* scroll = scrollRect.Get();
    return scroll ? scroll->Content() : nullptr;
}

float RecyclingListView::ViewportHeight() const
{
    auto* scroll = scrollRect.Get();
    auto* viewport = scroll ? scroll->Viewport() : nullptr;
    return viewport ? viewport->RectSize().y : 0.0f;
}

float RecyclingListView::ScrollSize() const
{
    return std::max(m_contentHeight - ViewportHeight(), 0.0f);
}

float RecyclingListView::ScrollPosition() const
{
    auto* content = Content();
    return content ? content->AnchoredPosition().y : 0.0f;
}

void RecyclingListView::SetScrollPosition(float position)
{
    auto* content = Content();
    if (!content)
        return;
    if (auto* scroll = scrollRect.Get())
        scroll->StopMovement();
    content->SetAnchoredPosition({ content->AnchoredPosition().x, std::clamp(position, 0.0f, ScrollSize()) });
    UpdateVisible(false);
}

float RecyclingListView::NormalizedScrollPosition() const
{
    float const size = ScrollSize();
    return size > 0.0f ? ScrollPosition() / size : 0.0f;
}

platform::engine::SceneObject* RecyclingListView::GetCellView(std::string const& kind, MakeView const& make)
{
    m_handedKind = kind;
    auto& pool = m_free[kind];
    while (!pool.empty()) {
        auto view = pool.back();
        pool.pop_back();
        if (auto* found = view.Get()) {
            found->SetActive(true);
            return found;
        }
    }
    auto* content = Content();
    return content && make ? make(content->Object()) : nullptr;
}

void RecyclingListView::Free(ActiveView const& active)
{
    auto* view = active.view.Get();
    if (!view)
        return;
    view->SetActive(false);
    m_free[active.kind].push_back(active.view);
    if (m_source)
        m_source->CellViewRecycled(*view);
}

void RecyclingListView::Relayout()
{
    m_offsets.clear();
    m_contentHeight = 0.0f;
    std::int32_t const count = m_source ? std::max(m_source->GetNumberOfCells(), 0) : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0)
            m_contentHeight += spacing;
        m_offsets.push_back(m_contentHeight);
        m_contentHeight += std::max(m_source->GetCellViewSize(i), 0.0f);
    }
    if (auto* content = Content()) {
        PinToTop(*content);
        content->SetSizeDelta({ 0.0f, m_contentHeight });
    }
}

void RecyclingListView::ReloadData(float normalizedPosition)
{
    for (auto const& [index, active] : m_active)
        Free(active);
    m_active.clear();
    Relayout();
    auto* content = Content();
    if (!content)
        return;
    if (auto* scroll = scrollRect.Get())
        scroll->StopMovement();
    content->SetAnchoredPosition({ 0.0f, std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize() });
    UpdateVisible(true);
}

void RecyclingListView::JumpToDataIndex(std::int32_t dataIndex)
{
    if (m_offsets.empty())
        return;
    auto const index = static_cast<std::size_t>(std::clamp<std::int32_t>(dataIndex, 0, static_cast<std::int32_t>(m_offsets.size()) - 1));
    SetScrollPosition(m_offsets[index]);
}

void RecyclingListView::RefreshActiveCellViews()
{
    if (!m_source)
        return;
    for (auto const& [index, active] : m_active) {
        if (auto* found = active.view.Get())
            m_source->RefreshCellView(*found);
    }
}

std::vector<std::pair<std::int32_t, platform::engine::SceneObject*>> RecyclingListView::ActiveCellViews() const
{
    std::vector<std::pair<std::int32_t, platform::engine::SceneObject*>> views;
    for (auto const& [index, active] : m_active) {
        if (auto* found = active.view.Get())
            views.emplace_back(index, found);
    }
    return views;
}

void RecyclingListView::Recycle(std::int32_t dataIndex)
{
    auto const found = m_active.find(dataIndex);
    if (found == m_active.end())
        return;
    Free(found->second);
    m_active.erase(found);
}

void RecyclingListView::UpdateVisible(bool force)
{
    float const top = ScrollPosition();
    if (!force && top == m_shownPosition)
        return;
    m_shownPosition = top;
    float const bottom = top + ViewportHeight();
    auto const count = static_cast<std::int32_t>(m_offsets.size());
    auto inSight = [&](std::int32_t i) {
        float const start = m_offsets[static_cast<std::size_t>(i)];
        float const end = start + (m_source ? m_source->GetCellViewSize(i) : 0.0f);
        return end > top && start < bottom;
    };
    std::vector<std::int32_t> leaving;
    for (auto const& [index, active] : m_active) {
        if (index >= count || !inSight(index) || !active.view)
            leaving.push_back(index);
    }
    for (auto index : leaving)
        Recycle(index);
    if (!m_source)
        return;
    // The offsets rise with the index: start at the last row that begins at
    // or above the top and stop below the bottom, whatever the list's length.
    auto const after = std::upper_bound(m_offsets.begin(), m_offsets.end(), top);
    auto const first = static_cast<std::int32_t>(std::max<std::ptrdiff_t>(after - m_offsets.begin() - 1, 0));
    for (std::int32_t i = first; i < count && m_offsets[static_cast<std::size_t>(i)] < bottom; ++i) {
        if (!inSight(i) || m_active.contains(i))
            continue;
        m_handedKind.clear();
        auto* view = m_source->GetCellView(*this, i);
        if (!view)
            continue;
        if (auto* rect = RectTransformOf(*view)) {
            PinToTop(*rect);
            rect->SetSizeDelta({ 0.0f, m_source->GetCellViewSize(i) });
            rect->SetAnchoredPosition({ 0.0f, -m_offsets[static_cast<std::size_t>(i)] });
        }
        m_active.emplace(i, ActiveView { view, m_handedKind });
    }
}

void RecyclingListView::OnLateFrame()
{
    UpdateVisible(false);
}

}
