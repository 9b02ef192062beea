#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// Registers the readers of the framework's own components that screen and
// dialog templates carry (a screen's canvas, a dialog's canvas, a dialog's
// background), beside the foundation's (TemplateComponents). Done by
// PartTemplate before it builds a copy; doing it again changes nothing.
class MenuTemplateComponents {
public:
    static void Register(platform::engine::Engine& engine);
};

}
