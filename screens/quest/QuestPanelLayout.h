#pragma once

#include "platform/engine/Forward.h"

namespace Brenmar::Menu {

class QuestSelectInfoPanel;

// The quest selection panel from its templates in the package: the panel
// with its four menus, and the group page, chapter page and event row,
// copied once per page or row. Parts are found by path and taps bound here;
// a template missing from the package is logged and builds nothing.
class QuestPanelLayout {
public:
    static constexpr char const* PanelPath = "Menu/QuestSelectInfoPanel";
    static constexpr char const* MainQuestPanelPath = "Menu/MainQuestPanel";
    static constexpr char const* QuestInfoPanelPath = "Menu/QuestInfoPanel";
    static constexpr char const* EventQuestCellViewPath = "Menu/EventQuestCellView";

    // Builds the panel under `parent`; it stays invisible until Setup and
    // Show. Null when the package lacks its template.
    static QuestSelectInfoPanel* Build(platform::engine::Engine& engine, platform::engine::SceneObject& parent);
};

}
