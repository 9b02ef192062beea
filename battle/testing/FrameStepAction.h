#pragma once

#include "platform/engine/Component.h"

#include <functional>
#include <utility>

namespace Brenmar::Battle::Testing {

// Runs an action in every frame step of its object: what lands there lands
// before the frame's routines and tweens, as the battle's hits do.
class FrameStepAction : public platform::engine::Component {
public:
    explicit FrameStepAction(std::function<void()> onFrame)
        : m_onFrame(std::move(onFrame))
    {
    }

protected:
    void OnFrame() override { m_onFrame(); }

private:
    std::function<void()> m_onFrame;
};

}
