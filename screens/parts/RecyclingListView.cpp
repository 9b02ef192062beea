/*
 * Turns the scroll position into the set of rows that need a view and moves a small stock of views
 * between them. ReloadData measures the rows through Relayout, places the content and forces a
 * pass of UpdateVisible; after that, OnLateFrame and SetScrollPosition lead to a full pass once
 * the position has changed. In a pass the source is asked for each missing row and can call back
 * into GetCellView, which tries the views just retired, then the pool, then the maker. Changed row
 * counts or sizes need a ReloadData, since the offsets are worked out nowhere else.
 */
#include "screens/parts/RecyclingListView.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Menu {

namespace {

// Anchors from (0,1) to (1,1) stretch the rect across its parent's width and hang it from the top
// edge. With the pivot on its own top edge, the y position is then the distance between the two
// tops, which the offsets and the scroll position rely on.
void PinToTop(platform::ui::RectTransform& rect)
{
    // A reused view is pinned already: three setters that would each find nothing to change.
    if (rect.AnchorMin() == platform::engine::Vector2 { 0.0f, 1.0f } && rect.AnchorMax() == platform::engine::Vector2 { 1.0f, 1.0f }
        && rect.Pivot() == platform::engine::Vector2 { 0.5f, 1.0f })
        return;
    rect.SetAnchorMin({ 0.0f, 1.0f });
    rect.SetAnchorMax({ 1.0f, 1.0f });
    rect.SetPivot({ 0.5f, 1.0f });
}

platform::ui::RectTransform* RectTransformOf(platform::engine::SceneObject& object)
{
    return platform::ui::RectTransform::AsRect(object.GetTransform());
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
    // A content of 300 in a viewport of 500 gives 0, not -200: a list that fits does not scroll.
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
    // Moving the content leaves the viewport as it is: its height is read once for both.
    float const viewportHeight = ViewportHeight();
    // With a content of 1000 and a viewport of 400, 750 becomes 600 and -20 becomes 0. The inner
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    content->SetAnchoredPosition({ content->AnchoredPosition().x, std::clamp(position, 0.0f, std::max(m_contentHeight - viewportHeight, 0.0f)) });
    UpdateVisible(false, viewportHeight);
}

float RecyclingListView::NormalizedScrollPosition() const
{
    float const size = ScrollSize();
    // A list that fits has no distance to divide by and reports 0, the top.
    return size > 0.0f ? ScrollPosition() / size : 0.0f;
}

// Pools are only ever appended, so an index stored in an ActiveView stays good for the life of the
// list.
std::size_t RecyclingListView::PoolOf(std::string_view kind)
{
    for (std::size_t i = 0; i < m_pools.size(); ++i) {
        if (m_pools[i].kind == kind)
            return i;
    }
    m_pools.push_back(Pool { std::string(kind), {} });
    return m_pools.size() - 1;
}

platform::engine::SceneObject* RecyclingListView::GetCellView(std::string_view kind, MakeView const& make)
{
    // Set before the search, which compares against it, and read again by UpdateVisible to note
    // which pool the row's view belongs to.
    m_handedPool = PoolOf(kind);
    // A view that left sight in this pass is still active: no switching off
    // and on. The last to leave goes first, as from the pool.
    while (true) {
        auto const spare = std::find_if(m_spare.rbegin(), m_spare.rend(), [this](ActiveView const& left) { return left.pool == m_handedPool; });
        if (spare == m_spare.rend())
            break;
        auto* found = spare->view.Get();
        // A reverse iterator's base() lies one element past it, so it is advanced first to erase
        // the very element found. The view is read beforehand because the erase invalidates the
        // iterator.
        m_spare.erase(std::next(spare).base());
        // An entry whose view is gone has been dropped by now, and the search goes on with the
        // next.
        if (found)
            return found;
    }
    auto& pool = m_pools[m_handedPool].views;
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

// A view that no longer exists is neither kept nor reported. The callers are walking m_active
// while the source is told, so CellViewRecycled must not reload or scroll this list.
void RecyclingListView::Retire(ActiveView const& active)
{
    auto* view = active.view.Get();
    if (!view)
        return;
    m_spare.push_back(active);
    if (m_source)
        m_source->CellViewRecycled(*view);
}

void RecyclingListView::PoolSpares()
{
    for (auto const& spare : m_spare) {
        if (auto* view = spare.view.Get()) {
            view->SetActive(false);
            m_pools[spare.pool].views.push_back(spare.view);
        }
    }
    m_spare.clear();
}

// The binary search needs m_active sorted by index, which UpdateVisible keeps up by inserting each
// row at its place.
bool RecyclingListView::IsActive(std::int32_t dataIndex) const
{
    auto const found = std::ranges::lower_bound(m_active, dataIndex, {}, &ActiveView::index);
    return found != m_active.end() && found->index == dataIndex;
}

void RecyclingListView::Relayout()
{
    m_offsets.clear();
    m_contentHeight = 0.0f;
    m_firstShown = 0;
    std::int32_t const count = m_source ? std::max(m_source->GetNumberOfCells(), 0) : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Spacing goes between rows only. Sizes 100, 50 and 80 with spacing 10 give offsets 0, 110
        // and 170 and a height of 250.
        if (i > 0)
            m_contentHeight += spacing;
        m_offsets.push_back(m_contentHeight);
        m_contentHeight += std::max(m_source->GetCellViewSize(i), 0.0f);
    }
    // Sizes count from 0, so only a negative spacing or a size that is not a
    // number (which the height then carries) can make the offsets fall.
    m_offsetsRise = spacing >= 0.0f && !std::isnan(m_contentHeight);
    if (auto* content = Content()) {
        PinToTop(*content);
        // The anchors span the parent's width, so a width delta of 0 means full width, while the
        // height is taken as it stands.
        content->SetSizeDelta({ 0.0f, m_contentHeight });
    }
}

void RecyclingListView::ReloadData(float normalizedPosition)
{
    // Retired before the new layout, so the forced pass below can hand the same views out again
    // without switching them off.
    for (auto const& active : m_active)
        Retire(active);
    m_active.clear();
    Relayout();
    auto* content = Content();
    if (!content) {
        PoolSpares();
        return;
    }
    if (auto* scroll = scrollRect.Get())
        scroll->StopMovement();
    // Needs the height Relayout has just set: 0.5 with a content of 250 and a viewport of 100
    // gives 75.
    content->SetAnchoredPosition({ 0.0f, std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize() });
    // Forced, because the rows may differ even when the position is the one shown last.
    UpdateVisible(true);
}

void RecyclingListView::JumpToDataIndex(std::int32_t dataIndex)
{
    if (m_offsets.empty())
        return;
    // In a list of three rows, 7 becomes 2 and -1 becomes 0. The empty list has returned already,
    // as it would leave the bounds reversed.
    auto const index = static_cast<std::size_t>(std::clamp<std::int32_t>(dataIndex, 0, static_cast<std::int32_t>(m_offsets.size()) - 1));
    SetScrollPosition(m_offsets[index]);
}

void RecyclingListView::RefreshActiveCellViews()
{
    if (!m_source)
        return;
    for (auto const& active : m_active) {
        if (auto* found = active.view.Get())
            m_source->RefreshCellView(*found);
    }
}

std::vector<std::pair<std::int32_t, platform::engine::SceneObject*>> RecyclingListView::ActiveCellViews() const
{
    std::vector<std::pair<std::int32_t, platform::engine::SceneObject*>> views;
    for (auto const& active : m_active) {
        if (auto* found = active.view.Get())
            views.emplace_back(active.index, found);
    }
    return views;
}

std::int32_t RecyclingListView::FirstRowAt(float top)
{
    auto const count = static_cast<std::int32_t>(m_offsets.size());
    if (!m_offsetsRise || count == 0) {
        auto const after = std::upper_bound(m_offsets.begin(), m_offsets.end(), top);
        return static_cast<std::int32_t>(std::max<std::ptrdiff_t>(after - m_offsets.begin() - 1, 0));
    }
    // A scroll moves a row or two a frame: walk from where the last pass started
    // rather than search the whole list (the same row as the search finds).
    std::int32_t first = std::clamp(m_firstShown, 0, count - 1);
    auto offset = [this](std::int32_t i) { return m_offsets[static_cast<std::size_t>(i)]; };
    // At most one of the two walks moves. With offsets 0, 50, 50 and 90 and a top of 50, both
    // directions end at row 2, the last of the equal ones.
    while (first > 0 && offset(first) > top)
        --first;
    while (first + 1 < count && offset(first + 1) <= top)
        ++first;
    m_firstShown = first;
    return first;
}

void RecyclingListView::UpdateVisible(bool force, std::optional<float> viewportHeight)
{
    float const top = ScrollPosition();
    if (!force && top == m_shownPosition)
        return;
    m_shownPosition = top;
    float const bottom = top + (viewportHeight ? *viewportHeight : ViewportHeight());
    auto const count = static_cast<std::int32_t>(m_offsets.size());
    auto inSight = [&](std::int32_t i) {
        float const start = m_offsets[static_cast<std::size_t>(i)];
        float const end = start + (m_source ? m_source->GetCellViewSize(i) : 0.0f);
        // Both comparisons are strict, so a row that merely touches an edge of the viewport is out
        // of sight.
        return end > top && start < bottom;
    };
    // Rows that left sight retire first, in order, so their views serve the rows coming in.
    std::size_t kept = 0;
    for (auto const& active : m_active) {
        // A row whose view was destroyed is dropped as well, so the loop below asks for a new one.
        // Kept rows move forward in place and stay sorted.
        if (active.index < count && inSight(active.index) && active.view)
            m_active[kept++] = active;
        else
            Retire(active);
    }
    m_active.erase(m_active.begin() + static_cast<std::ptrdiff_t>(kept), m_active.end());
    if (!m_source) {
        PoolSpares();
        return;
    }
    // The offsets rise with the index: start at the last row that begins at
    // or above the top and stop below the bottom, whatever the list's length.
    std::int32_t const first = FirstRowAt(top);
    for (std::int32_t i = first; i < count && m_offsets[static_cast<std::size_t>(i)] < bottom; ++i) {
        // The first row can end above the top when the top falls in a gap: a row from 0 to 100
        // with the next at 110 is skipped at 105.
        if (!inSight(i) || IsActive(i))
            continue;
        // The unnamed pool is the default for a source that returns a view without calling
        // GetCellView; a call to it overwrites this.
        m_handedPool = PoolOf({});
        auto* view = m_source->GetCellView(*this, i);
        if (!view)
            continue;
        if (auto* rect = RectTransformOf(*view)) {
            PinToTop(*rect);
            rect->SetSizeDelta({ 0.0f, m_source->GetCellViewSize(i) });
            // Upwards is positive, so a row at offset 110 sits at -110 below the content's top.
            rect->SetAnchoredPosition({ 0.0f, -m_offsets[static_cast<std::size_t>(i)] });
        }
        auto const place = std::ranges::lower_bound(m_active, i, {}, &ActiveView::index);
        m_active.insert(place, ActiveView { i, view, m_handedPool });
    }
    PoolSpares();
}

// Catches movement the scroll view makes by itself, without SetScrollPosition.
void RecyclingListView::OnLateFrame()
{
    UpdateVisible(false);
}

}
