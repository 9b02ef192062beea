#pragma once

// The screens' test world with the raid room registered: its dialogs, with
// the recording destinations kept until a test installs the raid's own.

#include "raid/RaidDestinations.h"
#include "raid/RaidScreens.h"
#include "screens/parts/testing/ScreensWorld.h"

namespace Brenmar::Menu::Testing {

class RaidWorld : public ScreensWorld {
public:
    RaidWorld()
    {
        RaidScreens::Register(engine);
        destinations = &engine.Services().Emplace<MenuDestinations, RecordingDestinations>(opened);
    }

    // The raid's own entries, as the first scene installs them.
    RaidDestinations& InstallRaidDestinations() { return engine.Services().Emplace<MenuDestinations, RaidDestinations>(); }
};

}
