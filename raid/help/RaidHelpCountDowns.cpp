#include "raid/help/RaidHelpCountDowns.h"

#include "platform/engine/Engine.h"
#include "raid/help/RaidHelpCellView.h"

#include <algorithm>
#include <limits>

namespace Brenmar::Menu {

std::shared_ptr<RaidHelpCountDowns> RaidHelpCountDowns::MakeService(platform::engine::Engine& engine)
{
    auto countDowns = std::make_shared<RaidHelpCountDowns>();
    countDowns->m_time = &engine.GetTime();
    // The hook holds only the engine (which holds the hook), found again each
    // frame: the engine copies its hooks every frame, and a plain pointer
    // copies without an allocation.
    engine.AddFrameHook([owner = &engine] {
        if (auto* alive = owner->Services().Get<RaidHelpCountDowns>())
            alive->Step();
    });
    return countDowns;
}

void RaidHelpCountDowns::Start(RaidHelpCellView& view)
{
    view.m_countDownDue = m_time->ScaledTime() + static_cast<double>(RaidHelpCellView::CountDownSeconds);
    view.m_countingDown = true;
    m_nextDue = std::min(m_nextDue, view.m_countDownDue);
    if (!view.m_listedForCountDown) {
        view.m_listedForCountDown = true;
        m_counting.emplace_back(&view);
    }
}

void RaidHelpCountDowns::Step()
{
    // Most frames no row is due: rows that stopped meanwhile leave at the next walk.
    double const now = m_time->ScaledTime();
    if (now < m_nextDue)
        return;
    m_nextDue = std::numeric_limits<double>::infinity();
    // A row's step only redraws its text, so the list cannot change under the walk.
    for (std::size_t i = 0; i < m_counting.size();) {
        RaidHelpCellView* view = m_counting[i].Get();
        if (view && view->m_countingDown && now >= view->m_countDownDue) {
            if (view->WorkingCountDown())
                view->m_countDownDue = now + static_cast<double>(RaidHelpCellView::CountDownSeconds);
            else
                view->m_countingDown = false;
        }
        if (view && view->m_countingDown) {
            m_nextDue = std::min(m_nextDue, view->m_countDownDue);
            ++i;
            continue;
        }
        if (view)
            view->m_listedForCountDown = false;
        m_counting[i] = std::move(m_counting.back());
        m_counting.pop_back();
    }
}

}
