#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// The card icons' object templates: each is named like its icon class, laid
// out by the package's template "Menu/Icons/<class>", and carries the icon,
// bound to the template's parts by name, and on the part on top a button (a
// long press after 0.4 s) whose tap and long press reach the icon through
// CardIconButton. Also registers the icons' info dialog scene.
class CardIconTemplates {
public:
    static void Register(platform::engine::Engine& engine);
};

}
