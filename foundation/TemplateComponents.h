#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar {

// Registers the readers of the foundation's components that data templates
// carry (the BGM controller, the sound holders, the effect lifetimes, the
// slider that reports its release), so templates from the package and the
// catalogue can build them. Done by the
// asset loader and the audio manager when they are created; doing it again
// changes nothing.
class TemplateComponents {
public:
    static void Register(platform::engine::Engine& engine);
};

}
