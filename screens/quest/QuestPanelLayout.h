#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

class QuestSelectInfoPanel;

// The quest selection panel's tree, written in code: the four menus with
// their buttons, the paged views of main groups and chapters, the event
// group list, and the page and row templates.
class QuestPanelLayout {
public:
    // Builds the panel under `parent`; it stays invisible until Setup and Show.
    static QuestSelectInfoPanel& Build(platform::engine::Engine& engine, platform::engine::SceneObject& parent);
};

}
