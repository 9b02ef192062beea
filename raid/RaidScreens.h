#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

// What the first scene needs of the raid room: its dialog scenes and `look`
// lines registered, and the raid's entries of the screens' destinations
// installed over the home family's (so after HomeScreens::Register).
class RaidScreens {
public:
    static void Register(platform::engine::Engine& engine);
};

}
