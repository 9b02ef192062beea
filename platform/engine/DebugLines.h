#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

#include <vector>

namespace platform::engine {

// Debug lines drawn in the scene view. Nothing is drawn here; the lines are
// kept, for their duration in unscaled seconds, for tests and the driver to read.
class DebugLines {
public:
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;
        double untilUnscaledTime;
        bool depthTest;
    };

    void Draw(Vector3 from, Vector3 to, Color color, float durationSeconds, bool depthTest, double nowUnscaled)
    {
        m_lines.push_back({ from, to, color, nowUnscaled + static_cast<double>(durationSeconds), depthTest });
    }
    // Drops lines whose time is over (at the end of each frame).
    void Expire(double nowUnscaled)
    {
        std::erase_if(m_lines, [&](Line const& line) { return line.untilUnscaledTime < nowUnscaled; });
    }
    std::vector<Line> const& Lines() const { return m_lines; }

private:
    std::vector<Line> m_lines;
};

}
