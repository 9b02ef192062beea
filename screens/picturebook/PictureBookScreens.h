#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the picture-book family: the collection, the
// unit and enemy detail screens and the rest screen registered with their
// `look` lines, and the enemy models' picture-book values readable from
// their templates.
class PictureBookScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}
