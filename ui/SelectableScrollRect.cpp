/*
 * Makes a scroll rect settle on whole pages along one axis, with optional looping and timed
 * advance. pageIndex is the goal: during a drag or fast glide it follows the content's position,
 * and otherwise OnFrame eases the content towards -pageSize * pageIndex. While looping the index
 * may run below zero or past the last page, and pages are moved around the view to match. The
 * timed advance keeps its flag and interval through a pause, so a drag can stop it and its end can
 * resume it.
 */
#include "ui/SelectableScrollRect.h"

#include "platform/engine/Engine.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Brenmar::Menu {

using platform::engine::Vector2;
using platform::ui::RectTransform;

std::int32_t SelectableScrollRect::Wrap(std::int32_t n, std::int32_t length)
{
    if (length == 0)
        return 0;
    // The remainder of a negative number is negative in C++, so the length is added before the
    // second remainder: -1 of 3 gives (-1 + 3) % 3 = 2.
    return ((n % length) + length) % length;
}

RectTransform* SelectableScrollRect::RectOf(platform::engine::Component& component)
{
    return dynamic_cast<RectTransform*>(&component.GetTransform());
}

void SelectableScrollRect::OnCreate()
{
    m_watchedLoop = m_loop;
    m_loopSubscription = m_watchedLoop->Subscribe([this](bool) { Initialize(); });
    Initialize();
}

void SelectableScrollRect::OnDestroy()
{
    // The callback holds this object, so it must not outlive it.
    m_loopSubscription.Dispose();
    RemovePageChangeEvent();
}

std::int32_t SelectableScrollRect::PageCount() const
{
    return isLoopTwo ? 2 : ListCount();
}

std::int32_t SelectableScrollRect::PageIndex() const
{
    return m_pages.empty() ? 0 : Wrap(pageIndex, PageCount());
}

bool SelectableScrollRect::IsNextPage() const
{
    return IsLooping() || pageIndex + 1 < ListCount();
}

bool SelectableScrollRect::IsPreviousPage() const
{
    return IsLooping() || pageIndex - 1 >= 0;
}

RectTransform* SelectableScrollRect::ScrollContent() const
{
    auto* scroll = scrollRect.Get();
    return scroll ? scroll->Content() : nullptr;
}

std::vector<RectTransform*> SelectableScrollRect::Pages() const
{
    std::vector<RectTransform*> pages;
    for (auto const& page : m_pages)
        pages.push_back(page.Get());
    return pages;
}

float SelectableScrollRect::ContentPosition() const
{
    auto* content = ScrollContent();
    if (!content)
        return 0.0f;
    Vector2 const position = content->AnchoredPosition();
    // Layout runs downwards on a vertical list, where y falls. Flipping the sign gives both
    // directions one scale: 0 at the first page, -pageSize at the second.
    return direction == Direction::Horizontal ? position.x : -position.y;
}

void SelectableScrollRect::SetContentPosition(float value)
{
    auto* content = ScrollContent();
    if (!content)
        return;
    Vector2 position = content->AnchoredPosition();
    if (direction == Direction::Horizontal)
        position.x = value;
    else
        position.y = -value;
    content->SetAnchoredPosition(position);
}

float SelectableScrollRect::Velocity() const
{
    auto* scroll = scrollRect.Get();
    if (!scroll)
        return 0.0f;
    Vector2 const velocity = scroll->Velocity();
    return direction == Direction::Horizontal ? velocity.x : -velocity.y;
}

bool SelectableScrollRect::IsDragSetPageIndex() const
{
    if (m_isDragging)
        return !isFlickInteraction;
    // After release the index keeps following the content until it slows to speedToStop; then
    // OnFrame takes over and eases to the page. Flick mode is excluded, as its pages change only
    // by whole steps.
    return std::fabs(Velocity()) > speedToStop && !isFlickInteraction;
}

std::int32_t SelectableScrollRect::NearestPage() const
{
    // A page size of 0 would divide by zero: every page then sits at 0 and the current one stays.
    if (pageSize <= 0.0f)
        return pageIndex;
    // With pages of 300 and the content at -640, 640 / 300 is about 2.13, so page 2.
    return static_cast<std::int32_t>(std::lround(-ContentPosition() / pageSize));
}

void SelectableScrollRect::Initialize()
{
    auto* scroll = scrollRect.Get();
    auto* content = ScrollContent();
    if (!scroll || !content)
        return;
    // In flick mode both axes are off: the content does not follow the finger, and OnEndDrag
    // judges the gesture.
    scroll->SetVertical(direction == Direction::Vertical && !isFlickInteraction);
    scroll->SetHorizontal(direction == Direction::Horizontal && !isFlickInteraction);
    // The scroll rect must not impose limits of its own: looping needs positions beyond the row,
    // and Clamp sets the bounds otherwise.
    scroll->SetMovementType(platform::ui::ScrollRect::MovementType::Unrestricted);
    content->SetAnchorMin({ 0.5f, 0.5f });
    content->SetAnchorMax({ 0.5f, 0.5f });
    content->SetPivot({ 0.5f, 0.5f });
    content->SetAnchoredPosition({ 0.0f, 0.0f });

    m_pages.clear();
    for (auto* child : content->Object().Children()) {
        // An object being destroyed can still be listed as a child and must not count as a page.
        if (child->IsDestroying())
            continue;
        if (auto* rect = dynamic_cast<RectTransform*>(&child->GetTransform()))
            m_pages.emplace_back(rect);
    }
    LayoutPages();
    scroll->StopMovement();
    SetPageIndex(0);
}

void SelectableScrollRect::LayoutPages()
{
    float const size = std::max(pageSize, 0.0f);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        auto* page = m_pages[i].Get();
        if (!page)
            continue;
        // The offset comes from the index in the list, so a page that has gone leaves a gap and
        // the others keep their places.
        float const offset = size * static_cast<float>(i);
        page->SetAnchoredPosition(direction == Direction::Horizontal ? Vector2 { offset, 0.0f } : Vector2 { 0.0f, -offset });
    }
}

void SelectableScrollRect::SetPageIndex(std::int32_t index)
{
    if (!IsLooping())
        index = m_pages.empty() ? 0 : std::clamp(index, 0, ListCount() - 1);
    // Raised before pageIndex is assigned, so a listener must use the value it is passed;
    // PageIndex() still gives the old one. While looping over 3 pages, index -1 is reported as 2.
    if (index != pageIndex)
        OnPageChanged.Invoke(Wrap(index, ListCount()));
    pageIndex = index;
}

void SelectableScrollRect::OnFrame()
{
    if (m_pages.empty())
        return;
    if (IsDragSetPageIndex()) {
        SetPageIndex(NearestPage());
    } else {
        // Leftover speed would otherwise move the content against the easing below.
        StopScrolling();
        float const target = -pageSize * static_cast<float>(pageIndex);
        // The cap at 1 keeps a long frame from overshooting: at smoothness 10, a frame of 0.02 s
        // covers a fifth of the way and one of 0.5 s lands on the target. Unscaled time keeps
        // pages moving while the game's time is paused.
        float const factor = std::min(1.0f, smoothness * GetEngine().GetTime().UnscaledDeltaTime());
        float const current = ContentPosition();
        float const position = current + (target - current) * factor;
        SetContentPosition(position);
        // Exact equality is reached through the snap below, so the fold-back comes in a later
        // frame than the snap. With 3 looping pages, resting at index 3 shows the first page
        // again, and Initialize returns to index 0 and position 0 with the same page in view.
        if (ContentPosition() == target) {
            // The fold-back lays the pages out in a row; the adjustment below
            // puts the last one before the first again within this frame.
            if (pageIndex != 0 && pageIndex % ListCount() == 0)
                Initialize();
        } else if (std::fabs(ContentPosition() - target) < 0.1f) {
            SetContentPosition(target);
        }
    }
    AdjustPages();
}

void SelectableScrollRect::AdjustPages()
{
    if (m_pages.empty())
        return;
    if (IsLooping())
        Rotate();
    else
        Clamp();
}

void SelectableScrollRect::Rotate()
{
    std::int32_t const n = NearestPage();
    std::int32_t const count = ListCount();
    Vector2 const step = direction == Direction::Horizontal ? Vector2 { pageSize, 0.0f } : Vector2 { 0.0f, -pageSize };
    // Puts the page for an unfolded index where that index lies. With 3 pages and n = 4, pages 0,
    // 2 and 1 go to places 3, 5 and 4.
    auto place = [&](std::int32_t at) {
        if (auto* page = m_pages[static_cast<std::size_t>(Wrap(at, count))].Get())
            page->SetAnchoredPosition({ step.x * static_cast<float>(at), step.y * static_cast<float>(at) });
    };
    // The current page goes last: with one page it is its own neighbour and
    // must stay in view; with two the one neighbour still ends up after it.
    place(n - 1);
    place(n + 1);
    place(n);
}

void SelectableScrollRect::Clamp()
{
    float const lowest = -pageSize * static_cast<float>(ListCount() - 1);
    float const position = ContentPosition();
    if (position < lowest || position > 0.0f) {
        // For 3 pages of 300 the content stays within -600 to 0. A negative pageSize would make
        // lowest positive, and std::clamp must not be given a low bound above its high one.
        SetContentPosition(std::clamp(position, std::min(lowest, 0.0f), 0.0f));
        StopScrolling();
    }
}

void SelectableScrollRect::SetPages(std::vector<RectTransform*> const& pages, bool loopTwo)
{
    ClearAutoNextPage();
    // A page given again stays (a list rebuilt on its old pages); the others go.
    std::unordered_set<RectTransform const*> const kept(pages.begin(), pages.end());
    for (auto const& page : m_pages) {
        if (auto* rect = page.Get(); rect && !kept.contains(rect))
            GetEngine().Destroy(rect->Object());
    }
    m_pages.clear();
    // Set before the pages are added, since adding them reports page changes to listeners.
    isLoopTwo = loopTwo;
    AddPages(pages);
}

void SelectableScrollRect::AddPages(std::vector<RectTransform*> const& pages)
{
    auto* content = ScrollContent();
    for (auto* page : pages) {
        if (!page)
            continue;
        if (content)
            page->Object().SetParent(&content->Object(), platform::engine::KeepWorld::Yes);
        m_pages.emplace_back(page);
    }
    LayoutPages();
    AdjustPages();
    // Comes last because Clamp may just have moved the content: going from 5 pages of 300 at -1200
    // to 2 pages without looping, it stops at -300, which is page 1.
    SetPageIndex(NearestPage());
}

void SelectableScrollRect::JumpTo(std::int32_t index)
{
    StopScrolling();
    SetPageIndex(index);
    // Uses pageIndex, not the argument, which SetPageIndex may have clamped to the list.
    SetContentPosition(-pageSize * static_cast<float>(pageIndex));
    AdjustPages();
}

void SelectableScrollRect::NextPage()
{
    if (!IsNextPage())
        return;
    OnNextPage.Invoke();
    // Speed above speedToStop would make OnFrame take the index from the position again and undo
    // this step.
    StopScrolling();
    SetPageIndex(pageIndex + 1);
}

void SelectableScrollRect::PreviousPage()
{
    if (!IsPreviousPage())
        return;
    OnPreviousPage.Invoke();
    StopScrolling();
    SetPageIndex(pageIndex - 1);
}

void SelectableScrollRect::SetLoop(bool canLoop)
{
    m_loop = std::make_shared<platform::rx::ReactiveProperty<bool>>(canLoop);
}

platform::engine::Routine SelectableScrollRect::AutoNextPageRoutine(SelectableScrollRect* self, float waitTime)
{
    for (;;) {
        // Waits first, so the current page gets its full time. The loop has no end of its own;
        // StopAuto ends it.
        co_await platform::engine::WaitSeconds(waitTime);
        self->NextPage();
    }
}

void SelectableScrollRect::StartAutoNextPage(float waitTime)
{
    if (m_pages.size() <= 1 || !IsLooping())
        return;
    // Ends any running advance first, so that two never turn pages together; the wait starts over.
    StopAuto();
    isAutoNextPage = true;
    autoNextPageTime = waitTime;
    routineAuto = StartRoutine(AutoNextPageRoutine(this, waitTime));
}

void SelectableScrollRect::StopAuto()
{
    if (routineAuto)
        StopRoutine(routineAuto);
    routineAuto = {};
}

void SelectableScrollRect::PauseAutoNextPage()
{
    // The flag and interval are kept, which is what lets ReStartAutoNextPage resume;
    // ClearAutoNextPage drops them.
    StopAuto();
}

void SelectableScrollRect::ReStartAutoNextPage()
{
    if (isAutoNextPage)
        StartAutoNextPage(autoNextPageTime);
}

void SelectableScrollRect::ClearAutoNextPage()
{
    StopAuto();
    isAutoNextPage = false;
    autoNextPageTime = 0.0f;
}

void SelectableScrollRect::StopScrolling()
{
    if (auto* scroll = scrollRect.Get())
        scroll->StopMovement();
}

float SelectableScrollRect::GetScrollRatio() const
{
    std::int32_t const count = ListCount();
    if (count < 2 || pageSize * static_cast<float>(count - 1) <= 0.0f)
        return 0.0f;
    // Runs from 0 at the first page to 1 at the last: 3 pages of 300 at -300 give 0.5. While
    // looping or dragging past an end it can leave that range.
    return -ContentPosition() / (pageSize * static_cast<float>(count - 1));
}

void SelectableScrollRect::OnBeginDrag(platform::ui::PointerEventData&)
{
    m_isDragging = true;
    StopAuto();
}

void SelectableScrollRect::OnEndDrag(platform::ui::PointerEventData& data)
{
    m_isDragging = false;
    if (isFlickInteraction) {
        // Compared as a distance, not a speed. With a threshold of 50, a press at x 400 released
        // at 320 gives -80 and turns to the next page; 370 gives -30 and changes nothing. The
        // vertical difference is reversed, so a rising y also means next.
        float const distance = direction == Direction::Horizontal ? data.position.x - data.pressPosition.x : data.pressPosition.y - data.position.y;
        if (distance > changePageFlickVelocity)
            PreviousPage();
        else if (distance < -changePageFlickVelocity)
            NextPage();
    }
    if (isAutoNextPage)
        StartAutoNextPage(autoNextPageTime);
}

}
