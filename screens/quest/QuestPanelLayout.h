#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

class QuestSelectInfoPanel;

// The quest selection panel's tree: the four menus with their buttons, the
// paged views of main groups and chapters and the event group list, written
// in code; the group page, chapter page and event row are templates of the
// package, copied once per page or row.
class QuestPanelLayout {
public:
    static constexpr char const* MainQuestPanelPath = "Menu/MainQuestPanel";
    static constexpr char const* QuestInfoPanelPath = "Menu/QuestInfoPanel";
    static constexpr char const* EventQuestCellViewPath = "Menu/EventQuestCellView";

    // Builds the panel under `parent`; it stays invisible until Setup and Show.
    static QuestSelectInfoPanel& Build(platform::engine::Engine& engine, platform::engine::SceneObject& parent);
};

}
