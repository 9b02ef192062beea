#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/Forward.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Menu {

// A paged view over a scroll view: the pages are the children of its
// content, one `pageSize` apart along one axis; the view always comes to
// rest on a whole page, snapping on unscaled time. It can loop endlessly (the
// neighbours of the current page are moved around it), page automatically
// on scaled time, and in flick mode change one page per drag longer than
// `changePageFlickVelocity` pixels instead of following the finger.
//
// `pageIndex` is not wrapped while looping; PageIndex is. A looping view
// folds back to page 0 only when it rests exactly on a multiple of the page
// count, reporting page 0 again then. A `pageSize` of 0 or less lays every
// page on the first one and pages without moving.
// Put it on the scroll view's own object, so it hears the drags too.
class SelectableScrollRect : public platform::engine::Component
    , public platform::ui::IBeginDragHandler
    , public platform::ui::IEndDragHandler {
public:
    enum class Direction {
        Vertical = 0,
        Horizontal = 1,
    };

    platform::engine::Ref<platform::ui::ScrollRect> scrollRect;
    Direction direction { Direction::Vertical };
    float pageSize { 100.0f };
    float smoothness { 5.0f };
    float speedToStop { 100.0f };
    float changePageFlickVelocity { 100.0f };
    bool isFlickInteraction { false };
    std::int32_t pageIndex { 0 };
    bool isAutoNextPage { false };
    float autoNextPageTime { 0.0f };
    platform::engine::RoutineHandle routineAuto;
    bool isLoopTwo { false };

    platform::ui::UiEvent<std::int32_t> OnPageChanged;
    platform::ui::UiEvent<> OnNextPage;
    platform::ui::UiEvent<> OnPreviousPage;

    // ((n mod length) + length) mod length; 0 for a length of 0.
    static std::int32_t Wrap(std::int32_t n, std::int32_t length);

    platform::rx::ReactiveProperty<bool>& Loop() { return *m_loop; }
    bool IsLooping() const { return m_loop->Value(); }
    std::int32_t PageCount() const;
    std::int32_t PageIndex() const;
    bool IsNextPage() const;
    bool IsPreviousPage() const;
    bool IsDragging() const { return m_isDragging; }
    platform::ui::RectTransform* ScrollContent() const;
    std::vector<platform::ui::RectTransform*> Pages() const;
    float ContentPosition() const;
    void SetContentPosition(float position);
    float Velocity() const;
    bool IsDragSetPageIndex() const;

    // The view's pages become `pages`, in that order; a former page not among
    // them is destroyed, one among them stays (a list rebuilt on its pages).
    void SetPages(std::vector<platform::ui::RectTransform*> const& pages, bool loopTwo = false);
    template<typename T>
    void SetPages(std::vector<T*> const& pages, bool loopTwo = false)
    {
        SetPages(RectsOf(pages), loopTwo);
    }
    void AddPages(std::vector<platform::ui::RectTransform*> const& pages);
    void ClearPages() { SetPages(std::vector<platform::ui::RectTransform*> {}); }
    void JumpTo(std::int32_t index);
    void NextPage();
    void PreviousPage();
    void SetPageIndex(std::int32_t index);
    // A new loop flag; the view is not re-initialised (the watch made at creation stays on the old flag).
    void SetLoop(bool canLoop);
    void StartAutoNextPage(float waitTime);
    void PauseAutoNextPage();
    void ReStartAutoNextPage();
    void ClearAutoNextPage();
    void StopScrolling();
    float GetScrollRatio() const;
    void RemovePageChangeEvent() { OnPageChanged.RemoveAllListeners(); }
    void Initialize();

    void OnBeginDrag(platform::ui::PointerEventData& data) override;
    void OnEndDrag(platform::ui::PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    template<typename T>
    static std::vector<platform::ui::RectTransform*> RectsOf(std::vector<T*> const& components)
    {
        std::vector<platform::ui::RectTransform*> rects;
        for (T* component : components)
            rects.push_back(component ? RectOf(*component) : nullptr);
        return rects;
    }
    static platform::ui::RectTransform* RectOf(platform::engine::Component& component);
    static platform::engine::Routine AutoNextPageRoutine(SelectableScrollRect* self, float waitTime);

    std::int32_t ListCount() const { return static_cast<std::int32_t>(m_pages.size()); }
    std::int32_t NearestPage() const;
    void LayoutPages();
    void AdjustPages();
    void Rotate();
    void Clamp();
    void StopAuto();

    std::shared_ptr<platform::rx::ReactiveProperty<bool>> m_loop { std::make_shared<platform::rx::ReactiveProperty<bool>>(false) };
    // The flag watched since creation (SetLoop replaces m_loop, not the watch).
    std::shared_ptr<platform::rx::ReactiveProperty<bool>> m_watchedLoop;
    platform::rx::Subscription m_loopSubscription;
    std::vector<platform::engine::Ref<platform::ui::RectTransform>> m_pages;
    bool m_isDragging { false };
};

}
