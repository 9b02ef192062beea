#include "raid/RaidView.h"

#include "data/master/RaidDescriptionAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "platform/ui/Button.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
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
    for (auto* menu : Live<RaidBossMenu>(engine)) {
        auto const& info = menu->raidBossInfo;
        if (!info) {
            lines.push_back("raid boss: not loaded");
            continue;
        }
        auto const status = info->BossStatus() == Data::RaidBossStatus::InCombat ? "in combat"
            : info->BossStatus() == Data::RaidBossStatus::Defeat                 ? "defeated"
                                                                                 : "escaped";
        lines.push_back("raid boss: " + ScreenViews::TextOf(menu->bossNameText) + ", HP " + ScreenViews::TextOf(menu->bossHpText) + ", " + status);
        auto const face = [](platform::engine::Ref<platform::ui::Button> const& button, char const* name) -> std::string {
            if (!button || !button->Object().ActiveInHierarchy())
                return {};
            return std::string(" ") + name + (button->IsInteractable() ? "" : "(off)");
        };
        auto const faces = face(menu->normalAttackButton, "normal") + face(menu->hardAttackButton, "hard")
            + face(menu->hardAttackDeactiveButton, "recover-BP") + face(menu->individualRaidHelpButton, "help")
            + face(menu->individualRaidHelpDeactiveButton, "help-too-late");
        lines.push_back("raid boss buttons:" + faces + ", " + ScreenViews::TextOf(menu->hardAttackRateText) + " " + ScreenViews::TextOf(menu->hardAttackBPText));
        if (menu->individualRaidEscapePanel && menu->individualRaidEscapePanel->ActiveInHierarchy())
            lines.push_back("raid boss escapes in " + ScreenViews::TextOf(menu->individualRaidEscapeText));
    }
    for (auto* dialog : Live<RaidQuestInfoDialog>(engine)) {
        lines.push_back("raid quest: " + ScreenViews::TextOf(dialog->chapterNameText) + ", " + ScreenViews::TextOf(dialog->waveText) + ", "
            + ScreenViews::TextOf(dialog->costText) + ", " + ScreenViews::TextOf(dialog->limitTimeText) + ", bonus total "
            + ScreenViews::TextOf(dialog->totalBonusText));
        if (dialog->warningEndTimePanel && dialog->warningEndTimePanel->ActiveInHierarchy())
            lines.push_back("raid quest ends in " + ScreenViews::TextOf(dialog->remainEndTimeText));
        if (dialog->warningEscapeTimePanel && dialog->warningEscapeTimePanel->ActiveInHierarchy())
            lines.push_back("raid quest: the boss escapes in " + ScreenViews::TextOf(dialog->remainEscapeTimeText));
    }
    return lines;
}

}
