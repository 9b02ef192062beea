#pragma once

#include "raid/help/RaidBossScrollController.h"
#include "raid/history/RaidHistoryCellView.h"

namespace Brenmar::Menu {

// One tab of the battle history, rows from "Menu/RaidHistoryNormal".
class RaidHistoryScrollController : public RaidBossScrollController<RaidHistoryCellView, RaidHistoryCellData> {
public:
    static constexpr char const* TemplateFolder = "Menu/RaidHistory";
    RaidHistoryScrollController() { templateFolder = TemplateFolder; }
};

}
