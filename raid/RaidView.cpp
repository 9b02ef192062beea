/*
 * Writes what the raid screens show as lines of text; RaidScreens registers Describe under the
 * name "raid" for this. Describe takes one screen type after another, asks ScreenViews::Seen for
 * its instances and appends to a single list, so the order of the blocks is the order of the
 * output. The wording comes largely from the widgets themselves, through TextOf and SpriteOf, and
 * whether a part is mentioned usually hangs on its object being active in the hierarchy. The small
 * helpers in the unnamed namespace hold those tests, and the reception has a function of its own.
 */
#include "raid/RaidView.h"

#include "data/master/RaidDescriptionAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "platform/ui/Button.h"
#include "raid/boss/RaidBossDetailMenu.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "data/player/TreasureBoxInfo.h"
#include "raid/box/TreasureBoxInfoPanel.h"
#include "raid/box/TreasureBoxMenu.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/help/RaidHelpCellView.h"
#include "raid/help/RaidHelpListMenu.h"
#include "raid/help/RaidHelpScrollController.h"
#include "raid/history/RaidHistoryCellView.h"
#include "raid/history/RaidHistoryListMenu.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "raid/ranking/RaidRankingView.h"
#include "raid/shop/RaidShopCellView.h"
#include "raid/shop/RaidShopDialog.h"
#include "raid/shop/RaidShopMenu.h"
#include "raid/shop/ShopIcon.h"
#include "raid/shop/ShopMenu.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "platform/ui/Button.h"
#include "raid/reception/RaidHomeButtonController.h"
#include "raid/reception/RaidMainMenu.h"
#include "raid/reception/RaidRankingRewardDialog.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "ui/SelectableScrollRect.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "screens/parts/ScreenViews.h"

#include <algorithm>
#include <cstdlib>

namespace Brenmar::Menu {

namespace {

// A null object counts as hidden, so callers can pass an unset reference's Get() without a test of
// their own.
bool IsShown(platform::engine::SceneObject const* object) { return object && object->ActiveInHierarchy(); }

// A shop line as the player reads it: name, cost, countdown and mask.
std::string ShopLine(ShopIcon const& icon)
{
    // A banner is named by its sprite, and its cost is left out; an ordinary line is named by its
    // text and always carries the cost.
    std::string line = icon.isBanner ? ScreenViews::SpriteOf(icon.shopInfoUIParts.ImageBanner) : ScreenViews::TextOf(icon.shopInfoUIParts.TextShopItemName);
    if (!icon.isBanner)
        line += ", cost " + ScreenViews::TextOf(icon.shopInfoUIParts.TextCost);
    // The countdown and the mask are independent, so a line can end with both, the countdown
    // first.
    if (IsShown(icon.goRemainTime.Get()))
        line += ", " + ScreenViews::TextOf(icon.textRemainTime);
    if (icon.IsMasked())
        line += ", masked " + ScreenViews::TextOf(icon.textNotBuy);
    return line;
}

// Counts the images that are drawn; unset references add nothing. This overload takes a vector and
// returns a number, while the ones further down take a single part and return a bool, so the
// argument's type decides which is called.
template<typename T>
int Shown(std::vector<platform::engine::Ref<T>> const& images)
{
    int shown = 0;
    for (auto const& image : images)
        shown += image && image->Object().ActiveInHierarchy() ? 1 : 0;
    return shown;
}


// The names go into the output as they stand. A value outside the four listed reads "undefined",
// so a new phase needs its own case here to be told apart.
char const* PhaseName(Data::RaidPhaseTypes phase)
{
    switch (phase) {
    case Data::RaidPhaseTypes::None:
        return "none";
    case Data::RaidPhaseTypes::Live:
        return "live";
    case Data::RaidPhaseTypes::Stored:
        return "stored";
    case Data::RaidPhaseTypes::Result:
        return "result";
    default:
        return "undefined";
    }
}

// The raw pointer form that the template below hands its scene objects to; null is hidden.
bool Shown(platform::engine::SceneObject const* object) { return object && object->ActiveInHierarchy(); }

// A reference to a scene object is asked directly, while a component is asked through the object
// it sits on. The choice is made at compile time, so each type only has to support its own branch.
template<typename T>
bool Shown(platform::engine::Ref<T> const& part)
{
    if constexpr (std::is_same_v<T, platform::engine::SceneObject>)
        return Shown(part.Get());
    else
        return part && part->Object().ActiveInHierarchy();
}

// Drawn and interactable: a button hidden by an inactive parent is not usable even if its own flag
// is on. The first test also rules out an unset reference before the second follows it.
bool Usable(platform::engine::Ref<platform::ui::Button> const& button) { return Shown(button) && button->Interactable(); }

// The reception's parts in the order a player reads them.
void DescribeReception(RaidMainMenu const& menu, std::vector<std::string>& lines)
{
    auto const& info = menu.raidInfo;
    // Everything below reads `info` without another test, so this return has to stay ahead of it.
    if (!info || !Shown(menu.contents)) {
        lines.push_back("raid reception: nothing drawn");
        return;
    }
    std::string head = std::string("raid reception: phase ") + PhaseName(info->RaidPhaseType()) + (info->IsEntry() ? ", joined" : ", not joined");
    // With the no-entry view up the head line is the whole description: neither bosses nor buttons
    // are listed.
    if (Shown(menu.noEntryView)) {
        lines.push_back(head + ", no-entry view");
        return;
    }
    if (Shown(menu.resutlMessagePanel))
        head += ", results message";
    // Grey is recognised by comparing the picture's colour with the menu's own grayoutColor, so
    // the match is exact; a tint in between is not reported.
    if (auto const* art = menu.standingPoseImage.Get(); art && art->GetColor() == menu.grayoutColor)
        head += ", art greyed";
    lines.push_back(head);
    if (Shown(menu.groupRaidButton)) {
        std::string group = std::string("raid group boss: ") + (Usable(menu.groupRaidButton) ? "usable" : "not usable");
        // Preparation wins over the countdown: with both views drawn only "in preparation" is
        // written.
        if (Shown(menu.groupRaidSpawnReadyView))
            group += ", in preparation";
        else if (Shown(menu.groupRaidSpawnView))
            group += ", spawns in " + ScreenViews::TextOf(menu.groupRaidSpawnText);
        lines.push_back(group);
    }
    // Either face of the button brings the line in. With only the inactive face drawn, the usable
    // test on the other button fails and the line reads "raid own boss: none".
    if (Shown(menu.individualRaidButton) || Shown(menu.individualRaidDeactiveButton)) {
        std::string own = std::string("raid own boss: ") + (Usable(menu.individualRaidButton) ? "usable" : "none");
        if (Shown(menu.individualRaidEscapePanel))
            own += ", escapes in " + ScreenViews::TextOf(menu.individualRaidEscapeText);
        lines.push_back(own);
    }
    std::string buttons;
    // Skips buttons the player can't press and puts a comma before each name but the first: with
    // only help and shop usable, the list becomes "help, shop".
    auto add = [&buttons](char const* name, platform::engine::Ref<platform::ui::Button> const& button) {
        if (Usable(button))
            buttons += std::string(buttons.empty() ? "" : ", ") + name;
    };
    add("help", menu.raidHelpListButton);
    add("history", menu.raidHistoryListButton);
    add("ranking", menu.rankingButton);
    add("shop", menu.raidShopButton);
    add("info", menu.infoButton);
    // The inner parentheses matter: the choice between "none" and the list is made first, then the
    // countdown note is added to either.
    lines.push_back("raid buttons: " + (buttons.empty() ? std::string("none") : buttons) + (menu.IsCountDownRunning() ? "; counting down" : ""));
}

}

// A screen that Seen doesn't return adds no lines, so the result can be empty. Lines within a
// block depend on the line before them for context, such as the indented ones, so keep a block
// together when moving it.
std::vector<std::string> RaidView::Describe(platform::engine::Engine& engine)
{
    std::vector<std::string> lines;
    for (auto* dialog : ScreenViews::Seen<RaidDescriptionDialog>(engine)) {
        // The data is tested before its pages are read. The conditional makes a temporary, which
        // the const reference keeps alive to the end of the loop body. Missing data, null pages
        // and zero pages all give the same line.
        auto const& pages = dialog->dialogData ? dialog->dialogData->DescriptionAsset : nullptr;
        if (!pages || pages->PageCount() == 0)
            lines.push_back("raid description: no pages");
        else
            lines.push_back("raid description: page " + std::to_string(dialog->currentPage) + " of " + std::to_string(dialog->maxPage) + ", picture "
                + ScreenViews::SpriteOf(dialog->descriptionImage));
    }
    for (auto* panel : ScreenViews::Seen<RaidStaminaPanel>(engine)) {
        auto const* time = panel->recoveryTimeText.Get();
        bool const counting = time && time->Object().ActiveInHierarchy();
        auto const shown = Shown(panel->pointImages);
        auto const total = panel->pointImages.size();
        // Without a countdown BP is full, or it does not recover now (the event is over).
        std::string const state = counting ? ScreenViews::TextOf(panel->recoveryTimeText)
            : static_cast<std::size_t>(shown) >= total ? std::string("full")
                                                       : std::string("not recovering");
        lines.push_back("raid BP: " + std::to_string(shown) + " of " + std::to_string(total) + ", " + state);
    }
    for (auto* dialog : ScreenViews::Seen<RaidRecoveryStaminaDialog>(engine))
        lines.push_back("raid BP recovery: " + ScreenViews::TextOf(dialog->textBeforeBp) + " -> " + ScreenViews::TextOf(dialog->textAfterBp));
    // The spawn effect is a picture; its routine reads every touch of the screen.
    for (auto const* dialog : ScreenViews::Seen<RaidSpawnResultDialog>(engine)) {
        // The dialog gets a line only while its effect plays; afterwards it is passed over.
        if (dialog->IsPlaying())
            lines.push_back(std::string("raid boss spawn effect: playing, ") + ScreenViews::AnyTouch);
    }
    for (auto* dialog : ScreenViews::Seen<RaidSpawnConfirmDialog>(engine)) {
        // The five texts form two sentences: name and appearance are joined without a gap, then
        // one space, then the escape time between its two surrounding texts. Spaces inside each
        // half have to come from the texts themselves.
        lines.push_back("raid boss announced: " + ScreenViews::TextOf(dialog->textBossName) + ScreenViews::TextOf(dialog->textComeOut) + " "
            + ScreenViews::TextOf(dialog->textEscape1) + ScreenViews::TextOf(dialog->textEscapeTime) + ScreenViews::TextOf(dialog->textEscape2));
    }
    for (auto* menu : ScreenViews::Seen<RaidBossMenu>(engine)) {
        auto const& info = menu->raidBossInfo;
        // The menu can be on screen before its boss data is there; the status below needs that
        // data, so such a menu gets this one line and the loop moves on.
        if (!info) {
            lines.push_back("raid boss: not loaded");
            continue;
        }
        // Only two values are tested; whatever else the status holds reads "escaped".
        auto const status = info->BossStatus() == Data::RaidBossStatus::InCombat ? "in combat"
            : info->BossStatus() == Data::RaidBossStatus::Defeat                 ? "defeated"
                                                                                 : "escaped";
        lines.push_back("raid boss: " + ScreenViews::TextOf(menu->bossNameText) + ", HP " + ScreenViews::TextOf(menu->bossHpText) + ", " + status);
        // Gives an empty string for a hidden button, otherwise a leading space and the name. That
        // is why the text before the faces ends in a bare colon: normal usable and hard locked
        // give "raid boss buttons: normal hard(off)".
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
    // A boss's fight report: its marks and panels, the chosen tab, and the ranking rows or the rewards.
    for (auto* menu : ScreenViews::Seen<RaidBossDetailMenu>(engine)) {
        if (!menu->raidBossInfo) {
            lines.push_back("raid boss detail: not loaded");
            continue;
        }
        // At most one mark is written, and the win mark is looked at first. With neither drawn the
        // text is empty and the head is unchanged.
        auto const mark = IsShown(menu->winImage.Get()) ? ", win mark" : IsShown(menu->loseImage.Get()) ? ", lose mark" : "";
        std::string head = "raid boss detail: " + ScreenViews::TextOf(menu->bossNameText) + ", HP " + ScreenViews::TextOf(menu->bossHpText) + mark;
        if (IsShown(menu->getGroupBossDefeatScoreBonusPanel.Get()))
            head += ", group bonus " + ScreenViews::TextOf(menu->getGroupBossDefeatScoreBonusText);
        if (IsShown(menu->individualRaidOwnerPanel.Get()))
            head += ", owner " + ScreenViews::TextOf(menu->individualRaidOwnerNameText);
        if (IsShown(menu->individualRaidEscapePanel.Get()))
            head += ", escapes in " + ScreenViews::TextOf(menu->individualRaidEscapeText);
        // Any tab index other than RankingTab is written as the reward tab. The blocks below don't
        // use the index: each follows whether its own panel is drawn.
        lines.push_back(head + (menu->TabIndex == RaidBossDetailMenu::RankingTab ? ", ranking tab" : ", reward tab"));
        if (IsShown(menu->damageRankingTabPanel.Get())) {
            lines.push_back("  my rank " + ScreenViews::TextOf(menu->myRankText) + ", " + ScreenViews::TextOf(menu->damageRanking_totalDamageText));
            auto const* list = menu->damageRankingScrollController.Get();
            // The empty view belongs to the scroll controller, which may be unset; then nothing is
            // said about missing rows.
            if (list && IsShown(list->source.emptyView.Get()))
                lines.push_back("  no ranking rows");
            for (auto* row : ScreenViews::Seen<RaidDamageRankingCellView>(engine)) {
                // A row shows its place either as a picture or as a number. The picture's sprite
                // name is used while it is drawn, otherwise the text.
                auto const place = (row->rankImage && IsShown(&row->rankImage->Object())) ? ScreenViews::SpriteOf(row->rankImage) : ScreenViews::TextOf(row->rankText);
                lines.push_back("  row " + row->Object().Name() + ": " + place + ", " + ScreenViews::TextOf(row->nickNameText) + " "
                    + ScreenViews::TextOf(row->userLevelText) + ", " + ScreenViews::TextOf(row->totalDamageText));
            }
        }
        if (IsShown(menu->rewardTabPanel.Get())) {
            lines.push_back("  earned score " + ScreenViews::TextOf(menu->getScoreText) + ", points " + ScreenViews::TextOf(menu->getPointText)
                + ", damage " + ScreenViews::TextOf(menu->reward_totalDamageText) + ", damage score " + ScreenViews::TextOf(menu->damageScoreText));
            // std::pair deduces the names as plain character pointers, so the three entries share
            // one type despite their different lengths, which the braced list needs. Raw panel
            // pointers are copied in and tested one by one, so an unset panel is skipped.
            for (auto [name, panel] : { std::pair { "MVP", menu->mvpPanel.Get() }, std::pair { "owner", menu->ownerPanel.Get() },
                     std::pair { "last attack", menu->lastAttackPanel.Get() } }) {
                if (panel && panel->Object().ActiveInHierarchy())
                    lines.push_back(std::string("  ") + name + ": " + ScreenViews::TextOf(panel->nameText) + " " + ScreenViews::TextOf(panel->scoreText));
            }
        }
    }
    for (auto* dialog : ScreenViews::Seen<RaidQuestInfoDialog>(engine)) {
        lines.push_back("raid quest: " + ScreenViews::TextOf(dialog->chapterNameText) + ", " + ScreenViews::TextOf(dialog->waveText) + ", "
            + ScreenViews::TextOf(dialog->costText) + ", " + ScreenViews::TextOf(dialog->limitTimeText) + ", bonus total "
            + ScreenViews::TextOf(dialog->totalBonusText));
        // The two warnings are separate tests, so a quest can get both lines, one or none.
        if (dialog->warningEndTimePanel && dialog->warningEndTimePanel->ActiveInHierarchy())
            lines.push_back("raid quest ends in " + ScreenViews::TextOf(dialog->remainEndTimeText));
        if (dialog->warningEscapeTimePanel && dialog->warningEscapeTimePanel->ActiveInHierarchy())
            lines.push_back("raid quest: the boss escapes in " + ScreenViews::TextOf(dialog->remainEscapeTimeText));
    }
    // The shops.
    for (auto* shop : ScreenViews::Seen<ShopMenu>(engine)) {
        auto* carousel = shop->scrollViewBanner.Get();
        if (carousel && IsShown(shop->goBannerFrame.Get())) {
            // The current page's dot is known by its colour having no green at all. If several
            // match, the last wins; if none does, -1 stays.
            int current = -1;
            for (std::size_t i = 0; i < shop->imgBannerdots.size(); ++i) {
                auto const* dot = shop->imgBannerdots[i].Get();
                if (dot && dot->GetColor().g == 0.0f)
                    current = static_cast<int>(i);
            }
            // Shifted to count from one: five dots with index 2 red read "5 dots (3 red)", and no
            // red dot at all reads "(0 red)".
            std::string dots = IsShown(shop->transBannerDotLayout.Get())
                ? std::to_string(shop->imgBannerdots.size()) + " dots (" + std::to_string(current + 1) + " red)"
                : std::string("no dots");
            // PageIndex counts from zero, so index 0 of four banners is written "page 1 of 4".
            lines.push_back("shop banners: page " + std::to_string(carousel->PageIndex() + 1) + " of " + std::to_string(shop->BannerCount()) + ", "
                + dots + (carousel->IsLooping() ? ", looping" : "") + (carousel->isAutoNextPage ? ", paging" : ""));
        } else {
            lines.push_back("shop banners: none");
        }
        // Outside the carousel test, so banner icons that exist are listed even after "shop
        // banners: none".
        for (auto const& banner : shop->bannerIcons) {
            if (auto const* shown = banner.Get())
                lines.push_back("shop banner " + shown->Object().Name() + ": " + ShopLine(*shown));
        }
        // Only the list now chosen is described: item lines one by one, products just by their
        // number.
        if (shop->isShowItemList) {
            lines.push_back("shop list: " + std::to_string(shop->itemIcons.size()) + " lines");
            for (auto const& row : shop->itemIcons) {
                if (auto const* shown = row.Get())
                    lines.push_back("shop line " + shown->Object().Name() + ": " + ShopLine(*shown));
            }
        } else {
            // The products get no lines of their own here, only the count of their panels.
            lines.push_back("shop products: " + std::to_string(shop->productPanels.size()) + " to read");
        }
        lines.push_back(std::string("shop badge: ") + (IsShown(shop->animHasFreeItem.Get()) ? "a free line waits" : "none"));
    }
    for (auto* shop : ScreenViews::Seen<RaidShopMenu>(engine)) {
        lines.push_back("raid shop: " + ScreenViews::TextOf(shop->pointText) + ", until " + ScreenViews::TextOf(shop->endDateText));
        for (auto* row : ScreenViews::Seen<RaidShopCellView>(engine)) {
            // The stock is written only while its panel is drawn, and "sold out" follows the
            // covering cell rather than a stock number, so the line tells what the player sees.
            lines.push_back("raid shop row " + row->Object().Name() + ": " + ScreenViews::TextOf(row->productNameText) + ", cost "
                + ScreenViews::TextOf(row->costText) + (IsShown(row->stockPanel.Get()) ? ", " + ScreenViews::TextOf(row->stockText) : "")
                + (IsShown(row->disableCell.Get()) ? ", sold out" : ""));
        }
    }
    for (auto* dialog : ScreenViews::Seen<RaidShopDialog>(engine)) {
        // The pairs around each arrow are the dialog's before and after texts; only the upper
        // limit is read from a field instead of a label.
        lines.push_back("raid shop count: " + ScreenViews::TextOf(dialog->textExchangeNum) + " of at most " + std::to_string(dialog->maxCount)
            + ", owned " + ScreenViews::TextOf(dialog->textBeforePossession) + " -> " + ScreenViews::TextOf(dialog->textAfterPossession) + ", points "
            + ScreenViews::TextOf(dialog->textBeforeCost) + " -> " + ScreenViews::TextOf(dialog->textAfterCost));
    }
    for (auto* menu : ScreenViews::Seen<RaidMainMenu>(engine))
        DescribeReception(*menu, lines);
    for (auto* button : ScreenViews::Seen<RaidHomeButtonController>(engine)) {
        std::string face = "raid button: " + ScreenViews::TextOf(button->phaseText);
        // The label and the time share one view, so they appear in the line together or not at
        // all.
        if (Shown(button->remainTimeView))
            face += ", " + ScreenViews::TextOf(button->remainTimeLabelText) + " " + ScreenViews::TextOf(button->remainTimeText);
        lines.push_back(face + (button->IsTimerRunning() ? ", ticking" : ""));
    }
    for (auto* dialog : ScreenViews::Seen<RaidRankingRewardDialog>(engine)) {
        // The empty label stands in for the pages, so a dialog showing it gets no page line.
        if (Shown(dialog->emptyLabel)) {
            lines.push_back("raid rewards: no results");
            continue;
        }
        lines.push_back("raid rewards: page " + std::to_string(dialog->CurrentPanel()) + " of " + std::to_string(dialog->maxPanel));
    }
    // The raid's standings.
    RaidRankingView::Describe(engine, lines);
    // The treasure boxes: each slot and its state, delete mode, the announcement, the result.
    for (auto* menu : ScreenViews::Seen<TreasureBoxMenu>(engine)) {
        lines.push_back(std::string("treasure boxes: ") + std::to_string(menu->treasureBoxInfoPanels.size()) + " of "
            + std::to_string(TreasureBoxMenu::SlotCount) + " slots" + (menu->isDeleteMode ? ", delete mode" : ""));
        // The slot number is the panel's index, counted from zero, and skipped panels still use up
        // theirs: boxes in the first and third panels are written as slot 0 and slot 2.
        for (std::size_t i = 0; i < menu->treasureBoxInfoPanels.size(); ++i) {
            auto const* panel = menu->treasureBoxInfoPanels[i].Get();
            if (!panel || !panel->treasureBoxInfo)
                continue;
            auto const& box = *panel->treasureBoxInfo;
            std::string state;
            // Each status picks the texts that go with it: a locked box the time it needs, an
            // unlocking one the time left and the cost. There is no default, so a value outside
            // these cases would leave the state empty.
            switch (box.GetStatus()) {
            case Data::TreasureBoxStatus::StillOpen: state = "locked, " + ScreenViews::TextOf(panel->textNeedTime); break;
            case Data::TreasureBoxStatus::Unlocking:
                state = "unlocking, " + ScreenViews::TextOf(panel->textRemainTime) + ", " + ScreenViews::TextOf(panel->textCost);
                break;
            case Data::TreasureBoxStatus::Complete: state = "ready"; break;
            case Data::TreasureBoxStatus::None: state = "no state"; break;
            }
            bool const deletable = panel->goDeletePanel && panel->goDeletePanel->ActiveInHierarchy();
            // A ready box is drawn with the open picture and every other state with the closed
            // one, so the sprite is taken from the matching image.
            lines.push_back("  slot " + std::to_string(i) + ": " + box.Name() + ", " + state + ", picture "
                + ScreenViews::SpriteOf(box.GetStatus() == Data::TreasureBoxStatus::Complete ? panel->imageTreasureBoxOpen : panel->imageTreasureBox)
                + (deletable ? ", can be deleted" : ""));
        }
        if (menu->goRaidAnnounceArea && menu->goRaidAnnounceArea->ActiveInHierarchy()) {
            lines.push_back("  raid boss announced: " + ScreenViews::TextOf(menu->textAnnounceRaidBoss) + ScreenViews::TextOf(menu->textAnnouncePop) + " "
                + ScreenViews::TextOf(menu->textEscapeText) + " " + ScreenViews::TextOf(menu->textEscapeTime));
        }
    }
    for (auto* menu : ScreenViews::Seen<TreasureBoxResultMenu>(engine)) {
        // Unset icons are skipped and the rest joined by commas; an empty result is written as
        // "nothing".
        std::string icons;
        for (auto const& icon : menu->receiveIcons) {
            if (auto const* shown = icon.Get())
                icons += (icons.empty() ? "" : ", ") + shown->Name + " " + ScreenViews::TextOf(shown->textCount);
        }
        // The back button's presence is the sign that the effect is over; until it is active the
        // screen counts as still playing.
        bool const back = menu->goBackButton && menu->goBackButton->ActiveInHierarchy();
        lines.push_back("treasure box opened: " + (icons.empty() ? std::string("nothing") : icons)
            + (back ? ", back button shown" : ", playing the effect") + (menu->isSpawnRaid ? ", a raid boss appeared" : ""));
    }
    // The help list and the battle history: each row as the player reads it.
    // Rows in list order: views come back from the pool in any order.
    auto const inListOrder = [](auto rows) {
        // The place in the list is the number after the last underscore of the object's name:
        // "row_12" gives 12. A name without an underscore, or with no digits right after it, gives
        // 0 and sorts with the first rows. Renaming the row objects would therefore change the
        // order here.
        auto const index = [](auto const* row) {
            auto const& name = row->Object().Name();
            auto const at = name.rfind('_');
            return at == std::string::npos ? 0 : std::atoi(name.c_str() + at + 1);
        };
        // Compared as numbers, so 10 comes after 9, which a comparison of the names would get
        // wrong. Rows with equal numbers keep the order they came in. The vector is the lambda's
        // own copy.
        std::ranges::stable_sort(rows, [&](auto const* a, auto const* b) { return index(a) < index(b); });
        return rows;
    };
    // Shared by the help and history rows, which both hold a RaidBossRow. Each mark is tested
    // separately, and a boss with neither mark ends after its HP.
    auto const bossRow = [](RaidBossRow const& boss) {
        std::string line = ScreenViews::TextOf(boss.bossNameText) + ", HP " + ScreenViews::TextOf(boss.bossHpText);
        if (IsShown(boss.winImage.Get()))
            line += ", won";
        if (IsShown(boss.loseImage.Get()))
            line += ", escaped";
        return line;
    };
    for (auto* menu : ScreenViews::Seen<RaidHelpListMenu>(engine)) {
        auto const* button = menu->updateButton.Get();
        // Worked out before the contents are tested, because the line for an undrawn list reports
        // the refresh button too. An unset button counts as locked.
        std::string const refresh = button && button->IsInteractable() ? "refresh usable" : "refresh locked";
        if (!IsShown(menu->goHelpContents.Get())) {
            lines.push_back("raid help list: nothing drawn, " + refresh);
            continue;
        }
        auto const* list = menu->raidHelpScrollController.Get();
        // The number is taken from the controller's rows, while the lines below come from the cell
        // views that are seen, so the two need not be equal. An unset controller counts as 0 rows.
        lines.push_back("raid help list: " + std::to_string(list ? list->Rows().size() : 0) + " rows, " + refresh);
        for (auto* row : inListOrder(ScreenViews::Seen<RaidHelpCellView>(engine))) {
            // An empty countdown text is replaced by words, so that the line keeps its parts
            // between the commas.
            auto const escape = ScreenViews::TextOf(row->escapeTimeText);
            lines.push_back("raid help row " + row->Object().Name() + ": " + bossRow(row->boss) + ", owner " + ScreenViews::TextOf(row->ownerText) + ", "
                + (escape.empty() ? std::string("no countdown") : escape) + (row->IsChaseFace() ? ", chase" : ", go help"));
        }
    }
    for (auto* menu : ScreenViews::Seen<RaidHistoryListMenu>(engine)) {
        if (!IsShown(menu->goHistoryContents.Get())) {
            lines.push_back("raid history: nothing drawn");
            continue;
        }
        // The tab is named from the index, and anything but GroupTab reads as personal.
        lines.push_back(std::string("raid history: ") + (menu->TabIndex == RaidHistoryListMenu::GroupTab ? "group tab" : "personal tab"));
        for (auto* row : inListOrder(ScreenViews::Seen<RaidHistoryCellView>(engine))) {
            std::string line = "raid history row " + row->Object().Name() + ": ";
            // The date has a fixed place in the line, so a hidden one is written as "no date"; the
            // bonus and owner further down are simply left out when their panels are hidden.
            line += Shown(row->endDateText) ? ScreenViews::TextOf(row->endDateText) : std::string("no date");
            line += ", " + bossRow(row->boss) + ", " + ScreenViews::TextOf(row->scoreText);
            if (IsShown(row->bonusPanel.Get()))
                line += ", " + ScreenViews::TextOf(row->bonusText);
            if (IsShown(row->ownerPanel.Get()))
                line += ", owner " + ScreenViews::TextOf(row->ownerText);
            lines.push_back(line);
        }
    }
    return lines;
}

}
