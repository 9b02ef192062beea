#pragma once

// The raid room's types; the screens' own are in screens/Forward.h.
#include "screens/Forward.h"

namespace Brenmar::Menu {
class RaidScreens;
class RaidDestinations;
class RaidView;
class RaidStaminaPanel;
class RaidRecoveryStaminaDialog;
class RaidDescriptionDialog;
class RaidEntryDialog;
}
