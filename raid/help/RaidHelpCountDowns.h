#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace Brenmar::Menu {

class RaidHelpCellView;

// The help rows of one engine whose escape countdown runs, stepped once a
// frame in the engine's frame hooks (after the routines). A list scrolled on
// redraws rows every frame, and a routine started per redrawn row cost more
// than the rows' drawing. Each row steps a second of scaled time after its
// redraw or its last step, as a routine waiting a second would; a row that
// stops counting, is disabled or destroyed leaves the list at the next step
// that finds a row due.
class RaidHelpCountDowns {
public:
    // Made by GameService: the engine's list, hooked into its frame.
    static std::shared_ptr<RaidHelpCountDowns> MakeService(platform::engine::Engine& engine);

    // The row counts from now.
    void Start(RaidHelpCellView& view);
    void Step();

private:
    platform::engine::Time const* m_time { nullptr };
    // No row in the list is due before this.
    double m_nextDue { 0.0 };
    std::vector<platform::engine::Ref<RaidHelpCellView>> m_counting;
};

}
