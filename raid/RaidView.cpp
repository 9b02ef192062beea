#include "raid/RaidView.h"

#include "data/master/RaidDescriptionAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "data/player/TreasureBoxInfo.h"
#include "raid/box/TreasureBoxInfoPanel.h"
#include "raid/box/TreasureBoxMenu.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

namespace {

template<typename T>
std::vector<T*> Live(platform::engine::Engine& engine)
{
    auto found = engine.FindObjectsOfType<T>();
    std::erase_if(found, [](T* each) { return each->Object().IsDestroying() || !each->Object().ActiveInHierarchy(); });
    return found;
}

template<typename T>
int Shown(std::vector<platform::engine::Ref<T>> const& images)
{
    int shown = 0;
    for (auto const& image : images)
        shown += image && image->Object().ActiveInHierarchy() ? 1 : 0;
    return shown;
}

}

std::vector<std::string> RaidView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    for (auto* dialog : Live<RaidDescriptionDialog>(engine)) {
        auto const& pages = dialog->dialogData ? dialog->dialogData->DescriptionAsset : nullptr;
        if (!pages || pages->PageCount() == 0)
            lines.push_back("raid description: no pages");
        else
            lines.push_back("raid description: page " + std::to_string(dialog->currentPage) + " of " + std::to_string(dialog->maxPage) + ", picture "
                + ScreenViews::SpriteOf(dialog->descriptionImage));
    }
    for (auto* panel : Live<RaidStaminaPanel>(engine)) {
        auto const* time = panel->recoveryTimeText.Get();
        bool const counting = time && time->Object().ActiveInHierarchy();
        lines.push_back("raid BP: " + std::to_string(Shown(panel->pointImages)) + " of " + std::to_string(panel->pointImages.size())
            + (counting ? ", " + ScreenViews::TextOf(panel->recoveryTimeText) : std::string(", full")));
    }
    for (auto* dialog : Live<RaidRecoveryStaminaDialog>(engine))
        lines.push_back("raid BP recovery: " + ScreenViews::TextOf(dialog->textBeforeBp) + " -> " + ScreenViews::TextOf(dialog->textAfterBp));
    for (auto* dialog : Live<RaidSpawnConfirmDialog>(engine)) {
        lines.push_back("raid boss announced: " + ScreenViews::TextOf(dialog->textBossName) + ScreenViews::TextOf(dialog->textComeOut) + " "
            + ScreenViews::TextOf(dialog->textEscape1) + ScreenViews::TextOf(dialog->textEscapeTime) + ScreenViews::TextOf(dialog->textEscape2));
    }
    // The treasure boxes: each slot and its state, delete mode, the announcement, the result.
    for (auto* menu : Live<TreasureBoxMenu>(engine)) {
        lines.push_back(std::string("treasure boxes: ") + std::to_string(menu->treasureBoxInfoPanels.size()) + " of "
            + std::to_string(TreasureBoxMenu::SlotCount) + " slots" + (menu->isDeleteMode ? ", delete mode" : ""));
        for (std::size_t i = 0; i < menu->treasureBoxInfoPanels.size(); ++i) {
            auto const* panel = menu->treasureBoxInfoPanels[i].Get();
            if (!panel || !panel->treasureBoxInfo)
                continue;
            auto const& box = *panel->treasureBoxInfo;
            std::string state;
            switch (box.GetStatus()) {
            case Data::TreasureBoxStatus::StillOpen: state = "locked, " + ScreenViews::TextOf(panel->textNeedTime); break;
            case Data::TreasureBoxStatus::Unlocking:
                state = "unlocking, " + ScreenViews::TextOf(panel->textRemainTime) + ", " + ScreenViews::TextOf(panel->textCost);
                break;
            case Data::TreasureBoxStatus::Complete: state = "ready"; break;
            case Data::TreasureBoxStatus::None: state = "no state"; break;
            }
            bool const deletable = panel->goDeletePanel && panel->goDeletePanel->ActiveInHierarchy();
            lines.push_back("  slot " + std::to_string(i) + ": " + box.Name() + ", " + state + ", picture "
                + ScreenViews::SpriteOf(box.GetStatus() == Data::TreasureBoxStatus::Complete ? panel->imageTreasureBoxOpen : panel->imageTreasureBox)
                + (deletable ? ", can be deleted" : ""));
        }
        if (menu->goRaidAnnounceArea && menu->goRaidAnnounceArea->ActiveInHierarchy()) {
            lines.push_back("  raid boss announced: " + ScreenViews::TextOf(menu->textAnnounceRaidBoss) + ScreenViews::TextOf(menu->textAnnouncePop) + " "
                + ScreenViews::TextOf(menu->textEscapeText) + " " + ScreenViews::TextOf(menu->textEscapeTime));
        }
    }
    for (auto* menu : Live<TreasureBoxResultMenu>(engine)) {
        std::string icons;
        for (auto const& icon : menu->receiveIcons) {
            if (auto const* shown = icon.Get())
                icons += (icons.empty() ? "" : ", ") + shown->Name + " " + ScreenViews::TextOf(shown->textCount);
        }
        bool const back = menu->goBackButton && menu->goBackButton->ActiveInHierarchy();
        lines.push_back("treasure box opened: " + (icons.empty() ? std::string("nothing") : icons)
            + (back ? ", back button shown" : ", playing the effect") + (menu->isSpawnRaid ? ", a raid boss appeared" : ""));
    }
    return lines;
}

}
