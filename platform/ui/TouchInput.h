#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Vector2.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace platform::ui {

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch {
    int fingerId { 0 };
    TouchPhase phase { TouchPhase::Began };
    // Pixels from the bottom left of the screen.
    engine::Vector2 position;
    engine::Vector2 deltaPosition;
};

// The touch screen: one finger, fed by tests and the terminal driver, read
// by the game once per frame. The engine owns it (GameService<TouchInput>).
//
// Press, MoveTo, Release and Cancel queue what the finger does; each frame
// takes its share the first time the touch is read in that frame:
// - a press shows as Began for one frame;
// - then each frame is Moved when the queued moves changed the position
//   (the last one counts), else Stationary;
// - a release (or cancel) shows as Ended (Canceled) for one frame, at the
//   latest position, and the touch is gone the frame after.
// So a press and a release queued together still take two frames. Read
// between frames, the touch is the one of the last frame.
class TouchInput {
public:
    void Press(engine::Vector2 position);
    void MoveTo(engine::Vector2 position);
    void Release();
    void Cancel();
    bool HasQueuedInput() const { return !m_queue.empty(); }

    // The first touch of the frame now being stepped (or the last stepped).
    std::optional<Touch> FirstTouch(engine::Engine const& engine);
    int TouchCount(engine::Engine const& engine) { return FirstTouch(engine) ? 1 : 0; }

private:
    enum class Kind {
        Press,
        Move,
        Release,
        Cancel,
    };
    struct Command {
        Kind kind;
        engine::Vector2 position;
    };

    void Advance();

    std::deque<Command> m_queue;
    std::optional<Touch> m_touch;
    std::int64_t m_sampledFrame { -1 };
};

}
