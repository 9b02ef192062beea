/*
 * Steps an image through a list of sprites with a routine that waits some frames, shows the
 * current sprite and then moves the index on. Creation shows the current sprite without moving the
 * index, so the routine's first pass shows it again: three sprites appear as 0, 0, 1, 2, 0.
 */
#include "foundation/inhouse/ConnectingCharacterPanel.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace Pellorin {

using platform::engine::Routine;

void ConnectingCharacterPanel::OnCreate()
{
    imageTarget = GetComponent<platform::ui::Image>();
    if (!imageTarget)
        platform::Log::Warning("ConnectingCharacterPanel: '" + Object().Name() + "' has no image; nothing is animated");
    ShowCurrent();
}

void ConnectingCharacterPanel::OnEnable()
{
    // Two routines at once would move the shared index twice per interval.
    if (IsRoutineRunning(onWorking))
        StopRoutine(onWorking);
    onWorking = StartRoutine(Animate(this));
}

void ConnectingCharacterPanel::ShowCurrent()
{
    auto* image = imageTarget.Get();
    if (!image || sprites.empty())
        return;
    // The index and the list are public and can be changed apart, so an index out of range starts
    // over.
    if (index < 0 || index >= static_cast<int>(sprites.size()))
        index = 0;
    image->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

Routine ConnectingCharacterPanel::Animate(ConnectingCharacterPanel* panel)
{
    for (;;) {
        // At least a frame, so a zero interval cannot spin inside one frame.
        co_await platform::engine::WaitFrames(panel->intervalFrame > 0 ? panel->intervalFrame : 1);
        panel->ShowCurrent();
        if (!panel->sprites.empty()) {
            ++panel->index;
            if (panel->index >= static_cast<int>(panel->sprites.size()))
                panel->index = 0;
        }
    }
}

}
