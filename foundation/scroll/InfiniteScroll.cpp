/*
 * Draws a long list through a small pool of views that are moved and refilled as the content
 * scrolls. Setup fills itemList and takes the pitch from the first view; OnFrame then compares the
 * scroll position with diffPreFramePosition, carries views from one end of itemList to the other
 * and raises onUpdateItem with the new index. The front view stands for entry currentItemNo, and
 * diffPreFramePosition is kept at minus currentItemNo pitches, so the two must change together.
 */
#include "foundation/scroll/InfiniteScroll.h"

#include "foundation/scroll/IInfiniteScrollItem.h"
#include "foundation/scroll/IInfiniteScrollSetup.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace InfiniteScrollUI {

using platform::engine::SceneObject;
using platform::ui::RectTransform;

RectTransform* InfiniteScroll::OwnRect()
{
    if (!_rectTransform)
        _rectTransform = dynamic_cast<RectTransform*>(&GetTransform());
    return _rectTransform.Get();
}

float InfiniteScroll::AnchoredPosition() const
{
    auto const* rect = _rectTransform ? _rectTransform.Get() : dynamic_cast<RectTransform const*>(&GetTransform());
    if (!rect)
        return 0.0f;
    return direction == Direction::Horizontal ? rect->AnchoredPosition().x : -rect->AnchoredPosition().y;
}

void InfiniteScroll::SetAnchoredPosition(float position)
{
    auto* rect = OwnRect();
    if (!rect)
        return;
    auto anchored = rect->AnchoredPosition();
    if (direction == Direction::Horizontal)
        anchored.x = position;
    else
        anchored.y = -position;
    rect->SetAnchoredPosition(anchored);
}

float InfiniteScroll::itemScale()
{
    return _itemScale;
}

void InfiniteScroll::Place(RectTransform& item, std::int32_t slot)
{
    // Slots run rightwards or downwards from 0: at pitch 100, slot 9 lies at x 900 or y -900.
    float const p = _itemScale * static_cast<float>(slot);
    item.SetAnchoredPosition(direction == Direction::Horizontal ? platform::engine::Vector2 { p, 0.0f } : platform::engine::Vector2 { 0.0f, -p });
}

void InfiniteScroll::Setup(std::int32_t maxNum, std::function<void(std::int32_t, SceneObject*)> onUpdateItemCallback)
{
    auto setups = Object().GetComponents<IInfiniteScrollSetup>();
    if (auto* scrollRect = GetComponentInParent<platform::ui::ScrollRect>()) {
        scrollRect->SetHorizontal(direction == Direction::Horizontal);
        scrollRect->SetVertical(direction == Direction::Vertical);
        scrollRect->SetContent(OwnRect());
    }
    // A field that still holds what the last Setup wrote is no new setting. With 9 configured, a
    // Setup for 3 entries lowers the field to 3; one for 40 finds 3 equal to 3, keeps 9 and makes
    // min(9, 40) = 9 views.
    if (!m_lastPoolSize || instantateItemCount != *m_lastPoolSize)
        m_configuredItemCount = instantateItemCount;
    instantateItemCount = std::min(m_configuredItemCount, std::max(maxNum, 0));
    m_lastPoolSize = instantateItemCount;
    for (std::int32_t i = 0; i < instantateItemCount; ++i) {
        auto* view = GetEngine().Instantiate(itemPrototype, &Object());
        auto* rect = view ? dynamic_cast<RectTransform*>(&view->GetTransform()) : nullptr;
        if (!rect) {
            platform::Log::Error("InfiniteScroll: the item template '" + itemPrototype + "' gives no rectangle");
            if (view)
                GetEngine().Destroy(*view);
            break;
        }
        // Measured from the first view only; Clear keeps the value, so later set-ups use the same
        // pitch.
        if (_itemScale == -1.0f) {
            auto size = rect->SizeDelta();
            _itemScale = (direction == Direction::Horizontal ? size.x : size.y) + static_cast<float>(offsetItem);
        }
        view->SetName(std::to_string(i));
        Place(*rect, i);
        itemList.emplace_back(rect);
        if (onUpdateItemCallback) {
            if (auto* item = view->GetComponent<IInfiniteScrollItem>())
                item->SetOnUpdateItem(onUpdateItemCallback);
        }
        view->SetActive(true);
        for (auto* setup : setups)
            setup->OnUpdateItem(i, view);
    }
    // Called after the loop because a setup may need the pitch, which the first view supplies. It
    // is given the full entry count, not the pool size.
    for (auto* setup : setups)
        setup->OnPostSetupItems(maxNum);
}

void InfiniteScroll::Setup(float position, std::int32_t maxNum, std::function<void(std::int32_t, SceneObject*)> onUpdateItemCallback)
{
    Setup(maxNum, std::move(onUpdateItemCallback));
    SetAnchoredPosition(position);
}

void InfiniteScroll::Clear()
{
    for (auto const& item : itemList) {
        if (item)
            GetEngine().Destroy(item->Object());
    }
    itemList.clear();
    if (auto* rect = OwnRect())
        rect->SetLocalPosition({});
    diffPreFramePosition = 0.0f;
    currentItemNo = 0;
}

void InfiniteScroll::RedrawItems()
{
    std::int32_t i = 0;
    for (auto const& item : itemList) {
        if (item)
            onUpdateItem.Invoke(currentItemNo + i, &item->Object());
        // Counted for a lost view too, so that those behind it keep their own entries.
        ++i;
    }
}

void InfiniteScroll::OnFrame()
{
    if (itemList.empty())
        return;
    if (_itemScale <= 0.0f) {
        if (!m_reportedNoPitch)
            platform::Log::Warning("InfiniteScroll: the items of '" + Object().Name() + "' have no size; the list is not recycled");
        m_reportedNoPitch = true;
        return;
    }
    float const position = AnchoredPosition();
    // At pitch 100 and position -201, -201 < -200 holds: the front view moves back,
    // diffPreFramePosition becomes -100, and the remaining -101 ends the loop.
    while (position - diffPreFramePosition < -_itemScale * 2.0f) {
        diffPreFramePosition -= _itemScale;
        auto item = itemList.front();
        itemList.pop_front();
        itemList.push_back(item);
        // The pool covers currentItemNo to currentItemNo + instantateItemCount - 1, so this is the
        // next entry. Nothing here knows maxNum: the index can lie past the last entry, and
        // listeners must allow for that.
        std::int32_t const index = currentItemNo + instantateItemCount;
        if (item) {
            Place(*item, index);
            onUpdateItem.Invoke(index, &item->Object());
        }
        currentItemNo += 1;
    }
    // Backwards while views are past the first entry: a jump straight to (or
    // beyond) the start in one frame still brings the first entries back.
    while (currentItemNo > 0 && position - diffPreFramePosition > 0.0f) {
        diffPreFramePosition += _itemScale;
        auto item = itemList.back();
        itemList.pop_back();
        itemList.push_front(item);
        currentItemNo -= 1;
        if (item) {
            Place(*item, currentItemNo);
            onUpdateItem.Invoke(currentItemNo, &item->Object());
        }
    }
}

}
