#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Brenmar::Menu {

class RaidHelpCellView;

// The help rows of one engine whose escape countdown runs, stepped once a
// frame in the engine's frame hooks (after the routines). A list scrolled on
// redraws rows every frame, and a routine started per redrawn row cost more
// than the rows' drawing. Each row steps a second of scaled time after its
// redraw or its last step, as a routine waiting a second would; a row that
// stops counting, is disabled or destroyed leaves the list on the next step.
class RaidHelpCountDowns {
public:
    // Made by GameService: the engine's list, hooked into its frame.
    static std::shared_ptr<RaidHelpCountDowns> MakeService(platform::engine::Engine& engine);

    // The row counts from now.
    void Start(RaidHelpCellView& view);
    void Step();
    // Rows in the list now.
    std::size_t Count() const { return m_counting.size(); }

private:
    platform::engine::Time const* m_time { nullptr };
    std::vector<platform::engine::Ref<RaidHelpCellView>> m_counting;
};

}
