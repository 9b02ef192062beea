/*
 * Hooks a fade list into the engine's frame and walks it by index, filling each removed slot with
 * the last entry.
 */
#include "platform/ui/GraphicFades.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

std::shared_ptr<GraphicFades> GraphicFades::MakeService(engine::Engine& engine)
{
    auto fades = std::make_shared<GraphicFades>();
    std::weak_ptr<GraphicFades> weak = fades;
    // The hook holds a weak pointer, so it does not keep the list alive and does nothing once the
    // list is gone.
    engine.AddFrameHook([weak] {
        if (auto alive = weak.lock())
            alive->Step();
    });
    return fades;
}

void GraphicFades::Add(Graphic& graphic)
{
    m_fading.emplace_back(&graphic);
}

void GraphicFades::Step()
{
    // Stepping a fade only moves its tint, so the list cannot change under the walk.
    for (std::size_t i = 0; i < m_fading.size();) {
        Graphic* graphic = m_fading[i].Get();
        if (graphic && graphic->IsActiveAndEnabled() && graphic->HasStarted() && !graphic->Object().IsDestroying())
            graphic->StepFade();
        if (graphic && graphic->IsCrossFading()) {
            ++i;
            continue;
        }
        // Lets the next StartFade add the graphic again.
        if (graphic)
            graphic->m_listedForFade = false;
        // The index stays put, so the entry moved in here is looked at in this same pass.
        m_fading[i] = std::move(m_fading.back());
        m_fading.pop_back();
    }
}

}
