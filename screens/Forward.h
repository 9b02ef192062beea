#pragma once

// The screen families' types; the shared parts' are in screens/parts/Forward.h.
#include "screens/parts/Forward.h"

namespace Brenmar::Menu {
class QuestSelectInfoPanel;
}
