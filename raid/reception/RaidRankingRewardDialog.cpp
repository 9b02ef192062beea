/*
 * Fills a three-page dialog with a player's final ranks and rewards from one raid response. The
 * builder in RegisterScene binds the widgets and gives each page its list controller; OnOpen then
 * writes all three pages at once, so turning a page only switches visibility. Taps on a reward
 * travel outward from row to list controller to dialog, each hop checking a Ref before use. Paging
 * changes currentPanel alone, and SetPanel has to follow every such change to bring pages and
 * buttons in line.
 */
#include "raid/reception/RaidRankingRewardDialog.h"

#include "data/master/RewardData.h"
#include "data/player/RewardInfo.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/reception/ReceptionParts.h"
#include "raid/parts/RaidRankingRewardIconController.h"
#include "raid/parts/RaidRewardIconController.h"
#include "screens/parts/RecyclingListView.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

using ReceptionParts::SetActive;
using ReceptionParts::SetText;

}

// ---- one reward row

void RaidRankingRewardResultCellView::SetData(RaidRankingRewardResultCellData const* data)
{
    // The cell keeps its own copy, so the pointer need only be valid during this call. Null drops
    // the old row, and UpdateCell then draws a blank one.
    m_data = data ? std::optional<RaidRankingRewardResultCellData>(*data) : std::nullopt;
    UpdateCell();
}

// Clears the display only: m_data and the callbacks stay, so a later UpdateCell would draw the
// same reward again.
void RaidRankingRewardResultCellView::SetEmpty()
{
    SetText(itemNameText.Get(), {});
    SetText(itemCountText.Get(), {});
    if (auto* picture = rewardIconController.Get())
        picture->SetEmpty();
}

void RaidRankingRewardResultCellView::UpdateCell()
{
    // Row views are reused, so the old content goes first; each early return below then leaves a
    // blank row instead of the previous reward.
    SetEmpty();
    if (!m_data || !m_data->RewardInfo)
        return;
    auto reward = m_data->RewardInfo->RewardData();
    auto* picture = rewardIconController.Get();
    // Name and count depend on the picture too: without an icon controller the whole row stays
    // blank, even if the reward is known.
    if (!reward || !picture)
        return;
    picture->Setup(reward, true, true);
    SetText(itemNameText.Get(), reward->Name().value_or(std::string()));
    // The count is formatted by the ranking icon's own helper, so a change to that format shows up
    // here as well.
    SetText(itemCountText.Get(), RaidRankingRewardIconController::CountText(m_data->RewardInfo->RewardCount()));
}

void RaidRankingRewardResultCellView::OnRewardIconClick()
{
    // The reward is taken from the picture, not from m_data, so listeners receive what the icon
    // holds. With no icon, no reward or no listener the tap is dropped.
    auto const* picture = rewardIconController.Get();
    if (picture && picture->RewardData() && onRewardIconClicked)
        onRewardIconClicked(picture->RewardData());
}

void RaidRankingRewardResultCellView::OnRewardIconLongPress()
{
    auto const* picture = rewardIconController.Get();
    if (picture && picture->RewardData() && onRewardIconLongPressed)
        onRewardIconLongPressed(picture->RewardData());
}

RaidRankingRewardResultCellView& RaidRankingRewardResultCellView::On(platform::engine::SceneObject& row)
{
    // A reused row already carries its view. Returning it keeps the binding below to one run per
    // row object and avoids a second component on it.
    if (auto* existing = row.GetComponent<RaidRankingRewardResultCellView>())
        return *existing;
    auto& cell = row.AddComponent<RaidRankingRewardResultCellView>();
    cell.itemNameText = TemplateBinding::Find<platform::ui::Text>(&row, Bind::ItemNameText);
    cell.itemCountText = TemplateBinding::Find<platform::ui::Text>(&row, Bind::ItemCountText);
    // If the template has no such node, rewardIconController stays unset and UpdateCell leaves the
    // row blank.
    if (auto* icon = TemplateBinding::Find(&row, Bind::RewardIcon)) {
        auto& picture = icon->AddComponent<RaidRewardIconController>();
        // These paths start at the icon node, not at the row, so they hold wherever the icon sits
        // in the row template.
        picture.iconRoot = TemplateBinding::Find(icon, "IconRoot");
        picture.normalIcon = TemplateBinding::Find(icon, "IconRoot/NormalIcon");
        picture.iconBaseImage = TemplateBinding::Find<platform::ui::Image>(icon, "IconRoot/NormalIcon/IconBaseImage");
        picture.normalIconImage = TemplateBinding::Find<platform::ui::Image>(icon, "IconRoot/NormalIcon/NormalIconImage");
        picture.normalIconRarityImage = TemplateBinding::Find<platform::ui::Image>(icon, "IconRoot/NormalIcon/NormalIconRarityImage");
        picture.normalIconFrameImage = TemplateBinding::Find<platform::ui::Image>(icon, "IconRoot/NormalIcon/NormalIconFrameImage");
        picture.favoriteIcon = TemplateBinding::Find(icon, "IconRoot/FavoriteIcon");
        picture.favoriteIconImage = TemplateBinding::Find<platform::ui::Image>(icon, "IconRoot/FavoriteIcon/FavoriteIconImage");
        cell.rewardIconController = &picture;
    }
    return cell;
}

// ---- one reward list

void RaidRankingRewardResultScrollController::SetDataList(
    std::vector<RaidRankingRewardResultCellData> rows, float scrollPositionFactor, RewardHandler onTapped, RewardHandler onLongPressed)
{
    // The handlers live on the controller and rows look them up at the moment of a tap, so
    // replacing them here also reaches rows already on screen.
    onRewardIconTapped = std::move(onTapped);
    onRewardIconLongPressed = std::move(onLongPressed);
    source.SetDataList(std::move(rows), scrollPositionFactor);
}

RaidRankingRewardResultScrollController* RaidRankingRewardResultScrollController::Build(
    platform::engine::SceneObject* root, std::string_view scrollPath, std::string_view emptyPath)
{
    auto* made = RaidListSource<RaidRankingRewardResultCellData>::Install<RaidRankingRewardResultScrollController>(
        root, scrollPath, emptyPath, FallbackCellSize, TemplateFolder);
    // A null result is passed on to the dialog, whose FillPage then skips that page's list.
    if (!made)
        return nullptr;
    auto& controller = *made;
    // The closures below are stored and run later, so they hold a Ref and ask it again on each
    // tap; a controller that is gone by then gives null and the tap is ignored.
    platform::engine::Ref<RaidRankingRewardResultScrollController> self(&controller);
    controller.source.setupCell = [self](platform::engine::SceneObject& view, RaidRankingRewardResultCellData const& row, std::int32_t) {
        auto& cell = RaidRankingRewardResultCellView::On(view);
        // Runs each time a row is filled. Assignment replaces the earlier closure, so a reused row
        // still fires once per tap.
        cell.onRewardIconClicked = [self](std::shared_ptr<Data::RewardData> const& reward) {
            if (auto* owner = self.Get(); owner && owner->onRewardIconTapped)
                owner->onRewardIconTapped(reward);
        };
        cell.onRewardIconLongPressed = [self](std::shared_ptr<Data::RewardData> const& reward) {
            if (auto* owner = self.Get(); owner && owner->onRewardIconLongPressed)
                owner->onRewardIconLongPressed(reward);
        };
        cell.SetData(&row);
    };
    return &controller;
}

// ---- the dialog

std::string RaidRankingRewardDialog::RankText(std::int32_t rank) { return rank > 0 ? std::to_string(rank) : std::string("- "); }

void RaidRankingRewardDialog::OnOpen()
{
    // Set before the data check so that it holds in both cases: the player has to leave through
    // the close button, which UpdateActiveButton shows on the last page only.
    SetIsEnableBgClose(false);
    // The two arms differ in type, so the result is a temporary shared_ptr. Binding it to a const
    // reference extends its life to the end of this method, and the response stays alive with it.
    auto const& raid = dialogData ? dialogData->RaidInfo : nullptr;
    // Without a response SetPanel is not reached, so pages and buttons are set by hand. The close
    // button must be switched on here, or there would be no button left to leave with.
    if (!raid) {
        SetActive(scorePanel.Get(), false);
        SetActive(groupScorePanel.Get(), false);
        SetActive(groupPanel.Get(), false);
        SetActivePreviewButton(false);
        SetActiveNextButton(false);
        SetActiveCloseButton(true);
        SetActive(emptyLabel.Get(), true);
        return;
    }
    SetActive(emptyLabel.Get(), false);
    // Zero and negative ranks both count as no placing: 12 gives "12", while 0 gives "- ".
    SetText(score_RankText.Get(), RankText(raid->PersonalRanking()));
    FillPage(scoreRankingScrollController.Get(), raid->PersonalRankingRewardList());
    // Chosen by players: shown as written, never as markup.
    auto const group = StringExtensions::EscapeRichText(raid->GroupName());
    SetText(groupScore_GroupNameText.Get(), group);
    SetText(groupScore_RankText.Get(), RankText(raid->GroupPersonalRanking()));
    FillPage(groupScoreRankingScrollController.Get(), raid->GroupPersonalRankingRewardList());
    SetText(group_GroupNameText.Get(), group);
    SetText(group_RankText.Get(), RankText(raid->GroupRanking()));
    FillPage(groupRankingScrollController.Get(), raid->GroupRankingRewardList());
    auto const asked = dialogData->CurrentPanel;
    // A page outside the range falls back to the first one, not to the nearest: with three pages,
    // 3 stays 3, but 0 and 4 both give 1.
    currentPanel = asked >= 1 && asked <= maxPanel ? asked : 1;
    SetPanel();
}

void RaidRankingRewardDialog::FillPage(RaidRankingRewardResultScrollController* list, std::vector<std::shared_ptr<Data::RewardInfo>> const& rewards)
{
    if (!list)
        return;
    std::vector<RaidRankingRewardResultCellData> rows;
    rows.reserve(rewards.size());
    // Rows keep the order of the reward list. A null entry is not filtered out: it still takes a
    // row of size 150, which UpdateCell draws blank.
    for (auto const& reward : rewards)
        rows.push_back({ RaidRankingRewardResultCellTypes::Normal, 150.0f, reward });
    // The list stores the two handlers, so they hold a Ref to the dialog and do nothing once it no
    // longer resolves.
    platform::engine::Ref<RaidRankingRewardDialog> self(this);
    list->SetDataList(
        std::move(rows), 0.0f,
        [self](std::shared_ptr<Data::RewardData> const& reward) {
            if (auto* dialog = self.Get())
                dialog->OnRewardIconTapped(reward);
        },
        [self](std::shared_ptr<Data::RewardData> const& reward) {
            if (auto* dialog = self.Get())
                dialog->OnRewardIconLongPressed(reward);
        });
}

void RaidRankingRewardDialog::OnNextButtonTapped()
{
    MenuAudio::Tap();
    // The limit matters if a tap arrives on the last page although the button is hidden there:
    // min(4, 3) keeps page 3.
    currentPanel = std::min(currentPanel + 1, maxPanel);
    SetPanel();
}

void RaidRankingRewardDialog::OnPreviewButtonTapped()
{
    MenuAudio::Tap();
    // The mirror case on the first page: max(0, 1) keeps page 1.
    currentPanel = std::max(currentPanel - 1, 1);
    SetPanel();
}

void RaidRankingRewardDialog::SetPanel()
{
    UpdatePanel();
    UpdateActiveButton();
}

// Page numbers are tied to the panels here. With maxPanel raised to 4 and no panel added, page 4
// would match none of these tests and show nothing.
void RaidRankingRewardDialog::UpdatePanel()
{
    SetActive(scorePanel.Get(), currentPanel == 1);
    SetActive(groupScorePanel.Get(), currentPanel == 2);
    SetActive(groupPanel.Get(), currentPanel == 3);
}

// Page 1 offers next, page 2 previous and next, page 3 previous and close. Close and next exclude
// each other, so the player passes through every later page before leaving.
void RaidRankingRewardDialog::UpdateActiveButton()
{
    SetActivePreviewButton(currentPanel > 1);
    SetActiveNextButton(currentPanel < maxPanel);
    SetActiveCloseButton(currentPanel >= maxPanel);
}

void RaidRankingRewardDialog::SetActivePreviewButton(bool active) { ComponentExtensions::UpdateActive(previewButton.Get(), active); }
void RaidRankingRewardDialog::SetActiveNextButton(bool active) { ComponentExtensions::UpdateActive(nextButton.Get(), active); }
void RaidRankingRewardDialog::SetActiveCloseButton(bool active) { ComponentExtensions::UpdateActive(closeButton.Get(), active); }

void RaidRankingRewardDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidRankingRewardDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to search, and the dialog is left with its widgets
        // unbound.
        if (!root)
            return;
        dialog.scorePanel = TemplateBinding::Find(root, Bind::ScorePanel);
        dialog.groupScorePanel = TemplateBinding::Find(root, Bind::GroupScorePanel);
        dialog.groupPanel = TemplateBinding::Find(root, Bind::GroupPanel);
        dialog.score_RankText = TemplateBinding::Find<platform::ui::Text>(root, Bind::ScoreRankText);
        dialog.scoreRankingScrollController = RaidRankingRewardResultScrollController::Build(root, Bind::ScoreList, Bind::ScoreEmpty);
        dialog.groupScore_GroupNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupScoreGroupNameText);
        dialog.groupScore_RankText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupScoreRankText);
        dialog.groupScoreRankingScrollController = RaidRankingRewardResultScrollController::Build(root, Bind::GroupScoreList, Bind::GroupScoreEmpty);
        dialog.group_GroupNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupGroupNameText);
        dialog.group_RankText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupRankText);
        dialog.groupRankingScrollController = RaidRankingRewardResultScrollController::Build(root, Bind::GroupList, Bind::GroupEmpty);
        dialog.emptyLabel = TemplateBinding::Find(root, Bind::EmptyLabel);
        // The click handlers keep a plain pointer, not a Ref. This relies on the buttons, which
        // sit in the dialog's own panel, going away together with the dialog.
        auto* self = &dialog;
        // The close button confirms what the pages showed: it closes as OK, never as a cancel.
        dialog.closeButton = TemplateBinding::OnClick(root, Bind::CloseButton, [self] { self->OnOKButtonTapped(); });
        // OnClick both attaches the handler and returns the button, which is kept so that
        // UpdateActiveButton can show or hide it.
        dialog.nextButton = TemplateBinding::OnClick(root, Bind::NextButton, [self] { self->OnNextButtonTapped(); });
        dialog.previewButton = TemplateBinding::OnClick(root, Bind::PreviewButton, [self] { self->OnPreviewButtonTapped(); });
    });
}

}
