/*
 * Feeds a text component from a list of strings with a routine that waits, shows the current
 * string and moves on, wrapping at the end. Enabling replaces the routine and resets the index.
 */
#include "foundation/inhouse/KeepToTextFeed.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace Pellorin {

using namespace platform;

void KeepToTextFeed::OnEnable()
{
    if (!textTarget)
        textTarget = GetComponent<ui::Text>();
    StopRoutine(onWorking);
    currentStringIndex = 0;
    onWorking = StartRoutine(Working(this));
}

// A routine of the component: it ends with it, so the pointer stays valid.
engine::Routine KeepToTextFeed::Working(KeepToTextFeed* self)
{
    for (;;) {
        co_await engine::WaitSeconds(self->interval);
        // Goes back to the wait, which also keeps the remainder below from dividing by zero.
        if (self->strings.empty())
            continue;
        // The list is public and may have become shorter since the last pass.
        if (self->currentStringIndex < 0 || static_cast<std::size_t>(self->currentStringIndex) >= self->strings.size())
            self->currentStringIndex = 0;
        if (self->textTarget)
            self->textTarget->SetText(self->strings[static_cast<std::size_t>(self->currentStringIndex)]);
        self->currentStringIndex = (self->currentStringIndex + 1) % static_cast<std::int32_t>(self->strings.size());
    }
}

}
