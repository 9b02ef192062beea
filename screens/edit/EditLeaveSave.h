#pragma once

#include "platform/engine/Routine.h"

#include <functional>
#include <string>

namespace Brenmar::Menu {

// The leave step of the skill and equipment screens: sends the working
// slots and waits, frame by frame, for the answer. A refused send calls
// `onReturnTitleError`, so the screen stack abandons the change of screen
// and the player stays with the edit. A send that raises an error is a
// failed save too: logged, the change abandoned, and a message shown (the
// road shows none then, and the stack keeps its touch lock until a dialog opens).
class EditLeaveSave {
public:
    using Action = std::function<void()>;
    // Calls its completion or its error action once the answer is in.
    using Save = std::function<void(Action onCompleted, Action onError)>;

    // `who` names the screen in the log; `failedText` is the message of a raised error.
    static platform::engine::Routine Run(std::string who, std::string failedText, Save save, Action onReturnTitleError);
};

}
