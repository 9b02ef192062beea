#pragma once

#include "raid/help/RaidBossScrollController.h"
#include "raid/help/RaidHelpCellView.h"

namespace Brenmar::Menu {

// The help list's rows, from "Menu/RaidHelpNormal"; a row leaving sight stops its countdown.
class RaidHelpScrollController : public RaidBossScrollController<RaidHelpCellView, RaidHelpCellData> {
public:
    static constexpr char const* TemplateFolder = "Menu/RaidHelp";
    RaidHelpScrollController() { templateFolder = TemplateFolder; }
};

}
