/*
 * Hides the recycled views that fall outside the list and has the others draw their entry, while
 * sizing the content to the entry count. Setup calls it directly for new views, and the listener
 * added after the first set-up brings in the recycled ones.
 */
#include "foundation/scroll/ItemControllerLimited.h"

#include "foundation/scroll/IInfiniteScrollItem.h"
#include "foundation/scroll/InfiniteScroll.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/ScrollRect.h"

namespace InfiniteScrollUI {

void ItemControllerLimited::OnPostSetupItems(std::int32_t maxNum)
{
    max = maxNum;
    auto* scroll = GetComponent<InfiniteScroll>();
    if (!scroll)
        return;
    if (!m_listener) {
        // The listener holds a Ref rather than a plain pointer, so it does nothing once this
        // component is gone.
        platform::engine::Ref<ItemControllerLimited> self(this);
        m_listener = scroll->onUpdateItem.AddListener([self](std::int32_t index, platform::engine::SceneObject* item) {
            if (self)
                self->OnUpdateItem(index, item);
        });
    }
    if (auto* scrollRect = GetComponentInParent<platform::ui::ScrollRect>())
        scrollRect->SetMovementType(platform::ui::ScrollRect::MovementType::Elastic);
    if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(&GetTransform()))
        rect->SetSizeDelta({ rect->SizeDelta().x, scroll->itemScale() * static_cast<float>(max) });
}

void ItemControllerLimited::OnUpdateItem(std::int32_t itemCount, platform::engine::SceneObject* item)
{
    if (!item)
        return;
    if (itemCount < 0 || itemCount >= max) {
        item->SetActive(false);
        return;
    }
    // Needed because a view hidden at entry 12 of 12 may come back for entry 3.
    item->SetActive(true);
    if (auto* view = item->GetComponent<IInfiniteScrollItem>())
        view->UpdateItem(itemCount, item);
}

}
