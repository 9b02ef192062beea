#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <vector>

namespace platform::ui {

// The graphics of one engine whose tint is cross-fading, stepped once a
// frame in the engine's frame hooks (after the routines), so a graphic that
// does not fade costs no frame at all. A fade steps while its graphic is
// live and started, as a frame step would; it sleeps while the graphic is
// inactive and goes on when it comes back. Finished fades and destroyed
// graphics leave the list on the next step.
class GraphicFades {
public:
    // Made by GameService: the engine's list, hooked into its frame.
    static std::shared_ptr<GraphicFades> MakeService(engine::Engine& engine);

    void Add(Graphic& graphic);
    void Step();
    // Fades in the list now.
    std::size_t Count() const { return m_fading.size(); }

private:
    std::vector<engine::Ref<Graphic>> m_fading;
};

}
