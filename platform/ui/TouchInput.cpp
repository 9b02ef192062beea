/*
 * Turns queued finger commands into one touch state per frame. The feeding methods only append to
 * the queue; FirstTouch takes from it through Advance, which moves the touch one phase on.
 * Positions that are not finite are refused before they get in.
 */
#include "platform/ui/TouchInput.h"

#include "platform/engine/Engine.h"
#include "platform/ui/UiMath.h"

namespace platform::ui {

void TouchInput::Press(engine::Vector2 position)
{
    if (AcceptFinite(position, "TouchInput", "press position"))
        m_queue.push_back({ Kind::Press, position });
}

void TouchInput::MoveTo(engine::Vector2 position)
{
    if (AcceptFinite(position, "TouchInput", "move position"))
        m_queue.push_back({ Kind::Move, position });
}

void TouchInput::Release() { m_queue.push_back({ Kind::Release, {} }); }

void TouchInput::Cancel() { m_queue.push_back({ Kind::Cancel, {} }); }

std::optional<Touch> TouchInput::FirstTouch(engine::Engine const& engine)
{
    std::int64_t const frame = engine.GetTime().FrameCount();
    // Only the first read in a frame advances, so later reads in that frame get the same touch.
    if (frame != m_sampledFrame) {
        m_sampledFrame = frame;
        Advance();
    }
    return m_touch;
}

void TouchInput::Advance()
{
    // An ended touch has had its frame; clearing it here lets a waiting press begin at once.
    if (m_touch && (m_touch->phase == TouchPhase::Ended || m_touch->phase == TouchPhase::Canceled))
        m_touch.reset();
    if (!m_touch) {
        // Moves and releases without a finger down mean nothing.
        while (!m_queue.empty() && m_queue.front().kind != Kind::Press)
            m_queue.pop_front();
        if (m_queue.empty())
            return;
        m_touch = Touch { 0, TouchPhase::Began, m_queue.front().position, {} };
        m_queue.pop_front();
        return;
    }
    engine::Vector2 position = m_touch->position;
    // A second press while the finger is down has nothing to press.
    while (!m_queue.empty() && (m_queue.front().kind == Kind::Move || m_queue.front().kind == Kind::Press)) {
        if (m_queue.front().kind == Kind::Move)
            position = m_queue.front().position;
        m_queue.pop_front();
    }
    m_touch->deltaPosition = position - m_touch->position;
    m_touch->position = position;
    // Only a release or cancel can be in front now. With the touch at (2, 0), a queued move to (5,
    // 0) and a release give Ended at (5, 0) with a delta of (3, 0).
    if (!m_queue.empty()) {
        m_touch->phase = m_queue.front().kind == Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        m_queue.pop_front();
        return;
    }
    m_touch->phase = m_touch->deltaPosition == engine::Vector2 {} ? TouchPhase::Stationary : TouchPhase::Moved;
}

}
