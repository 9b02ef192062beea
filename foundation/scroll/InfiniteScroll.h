#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>

namespace InfiniteScrollUI {

using OnItemPositionChange = platform::ui::UiEvent<std::int32_t, platform::engine::SceneObject*>;

// A long list in a scroll view drawn by a small fixed pool of item views:
// the view that leaves at one end moves to the other and is given the entry
// that comes into sight. Sits on the scroll view's content object.
//
// - The item views are copies of the object template `itemPrototype`
//   (registered with the engine), whose root is a RectTransform; the pitch
//   is that root's size along the axis plus `offsetItem`.
// - Setup makes min(instantateItemCount, entries) views, all at once; each
//   later Setup starts again from the configured pool size. Call Clear first.
// - Scrolling only moves and refills views, never makes or destroys one.
//   Going back stops at the first entry, so no view gets a negative index,
//   and also works when the content jumps to the start in one frame.
//   Recycling needs a pitch above 0: a list of zero-size items is logged and
//   not recycled, rather than spinning for ever.
class InfiniteScroll : public platform::engine::Component {
public:
    enum class Direction : std::int32_t {
        Vertical = 0,
        Horizontal = 1,
    };

    std::string itemPrototype;
    std::int32_t instantateItemCount { 9 };
    Direction direction { Direction::Vertical };
    std::int32_t offsetItem { 0 };
    OnItemPositionChange onUpdateItem;

    void Setup(std::int32_t maxNum, std::function<void(std::int32_t, platform::engine::SceneObject*)> onUpdateItemCallback);
    void Setup(float position, std::int32_t maxNum, std::function<void(std::int32_t, platform::engine::SceneObject*)> onUpdateItemCallback);
    void Clear();
    void RedrawItems();

    // The scroll position: the content's x (horizontal) or minus its y
    // (vertical); scrolling forward makes it negative.
    float AnchoredPosition() const;
    void SetAnchoredPosition(float position);
    // The item pitch; -1 until it is known.
    float itemScale();
    std::int32_t CurrentItemNo() const { return currentItemNo; }
    // The pool in on-screen order.
    std::list<platform::engine::Ref<platform::ui::RectTransform>> const& ItemList() const { return itemList; }

protected:
    void OnFrame() override;

private:
    platform::ui::RectTransform* OwnRect();
    void Place(platform::ui::RectTransform& item, std::int32_t slot);

    std::list<platform::engine::Ref<platform::ui::RectTransform>> itemList;
    float diffPreFramePosition { 0.0f };
    std::int32_t currentItemNo { 0 };
    platform::engine::Ref<platform::ui::RectTransform> _rectTransform;
    float _itemScale { -1.0f };
    // The pool size asked for (the field as configured), and the size the
    // last Setup lowered the field to, to tell the two apart.
    std::int32_t m_configuredItemCount { 9 };
    std::optional<std::int32_t> m_lastPoolSize;
    bool m_reportedNoPitch { false };
};

}
