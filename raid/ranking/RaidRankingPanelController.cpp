/*
 * Fills the ranking half of the screen: three lists (whole raid, inside the group, between
 * groups), each on its own tab with a line for the player's own standing. Build finds the parts
 * and wires the taps, and must run before anything else. Setup then blanks everything, shows the
 * chosen tab again and draws one of three states: no answer, results being tallied, or full rows.
 * The scroll positions taken by SaveScrollPosition are handed back to the lists at the next Setup.
 */
#include "raid/ranking/RaidRankingPanelController.h"

#include "data/player/raid/RaidRankingListResponse.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/ranking/RaidRankingCells.h"
#include "raid/ranking/RaidRankingTabs.h"
#include "ui/MenuAudio.h"

#include <tuple>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;
using platform::ui::Image;
using platform::ui::Text;

namespace {

// The own total score: empty until the player has scored.
std::string OwnScoreText(std::int64_t score) { return score > 0 ? IntegerExtensions::ToNumString(score) : std::string(); }

// A list that was never built counts as position 0.
float PositionOf(platform::engine::Ref<RaidRankingScrollController> const& list) { return list ? list->NormalizedScrollPosition() : 0.0f; }

}

// Leaves all three tab panels hidden, so a caller has to run SetTab afterwards to make one visible
// again.
void RaidRankingPanelController::SetEmpty()
{
    NullExtensions::UpdateActive(scoreRankingPanelView.Get(), false);
    NullExtensions::UpdateActive(groupScoreRankingPanelView.Get(), false);
    NullExtensions::UpdateActive(groupRankingPanelView.Get(), false);
    // Place 0 makes the group line read as having no place, while the two player lines below are
    // blanked completely, text and badge alike.
    RaidRankFace::Show(group_MyGroupRankText.Get(), group_MyGroupRankImage.Get(), group_MyGroupRankImageLight.Get(), 0);
    NullExtensions::UpdateText(group_MyGroupText.Get(), {});
    NullExtensions::UpdateText(group_MyGroupScoreText.Get(), {});
    NullExtensions::UpdateText(group_MyGroupRankBonusText.Get(), {});
    NullExtensions::UpdateActive(group_MyGroupRankBonusPanel.Get(), false);
    for (auto [text, image, light, group, score] : {
             std::tuple { groupScore_MyGroupScoreRankText.Get(), groupScore_MyGroupScoreRankImage.Get(), groupScore_MyGroupScoreRankImageLight.Get(),
                 groupScore_MyGroupText.Get(), groupScore_MyScoreText.Get() },
             std::tuple { score_MyScoreRankText.Get(), score_MyScoreRankImage.Get(), score_MyScoreRankImageLight.Get(), score_MyGroupText.Get(),
                 score_MyScoreText.Get() } }) {
        NullExtensions::UpdateText(text, {});
        ComponentExtensions::UpdateActive(image, false);
        NullExtensions::UpdateActive(light, false);
        NullExtensions::UpdateText(group, {});
        NullExtensions::UpdateText(score, {});
    }
}

// Can be called again with a new answer: each call starts from the empty state, so nothing from
// the previous answer remains in the own lines.
void RaidRankingPanelController::Setup(std::shared_ptr<Data::RaidRankingListResponse> const& answer)
{
    SetEmpty();
    // Must follow SetEmpty, which has just hidden the panel of the current tab.
    SetTab();
    auto* scoreList = scoreRankingScrollController.Get();
    auto* groupScoreList = groupScoreRankingScrollController.Get();
    auto* groupList = groupRankingScrollController.Get();
    // The lists still get an empty row set here, so rows of an earlier answer do not linger.
    if (!answer) {
        for (auto [list, position] : { std::pair { scoreList, ScoreRankingScrollPosition }, std::pair { groupScoreList, GroupScoreRankingScrollPosition },
                 std::pair { groupList, GroupRankingScrollPosition } }) {
            if (list)
                list->SetDataList({}, position);
        }
        return;
    }
    auto const phase = answer->RaidPhaseType();
    bool const stored = phase == Data::RaidPhaseTypes::Stored;
    bool const live = phase == Data::RaidPhaseTypes::Live;
    // Without an own group record the line keeps what SetEmpty gave it: no place, no score and no
    // bonus.
    if (auto const own = answer->MyGroupRankingInfo()) {
        RaidRankFace::Show(group_MyGroupRankText.Get(), group_MyGroupRankImage.Get(), group_MyGroupRankImageLight.Get(), own->Ranking(), stored);
        NullExtensions::UpdateText(group_MyGroupScoreText.Get(), stored ? std::string("集計中") : IntegerExtensions::ToNumString(own->GroupScore()));
        // Both conditions are needed. A bonus of 5 shows as "+5%" while the phase is Live, but the
        // panel stays hidden in any other phase, and also for a bonus of 0. The text is written
        // either way.
        NullExtensions::UpdateActive(group_MyGroupRankBonusPanel.Get(), own->GroupRankingScoreBonus() > 0 && live);
        NullExtensions::UpdateText(group_MyGroupRankBonusText.Get(), "+" + std::to_string(own->GroupRankingScoreBonus()) + "%");
    }
    // The player's group name, as written (never as markup), on every tab.
    auto const group = StringExtensions::EscapeRichText(answer->GroupName()) + " グループ";
    // Written outside the check for the own group record, so the name appears even when that
    // record is absent.
    NullExtensions::UpdateText(group_MyGroupText.Get(), group);
    NullExtensions::UpdateText(groupScore_MyGroupText.Get(), group);
    NullExtensions::UpdateText(score_MyGroupText.Get(), group);
    RaidRankFace::Show(groupScore_MyGroupScoreRankText.Get(), groupScore_MyGroupScoreRankImage.Get(), groupScore_MyGroupScoreRankImageLight.Get(),
        answer->GroupPersonalRanking(), stored);
    // Unlike the group's score, the player's own total is not replaced while the results are
    // tallied; only the place is affected by that state.
    NullExtensions::UpdateText(groupScore_MyScoreText.Get(), OwnScoreText(answer->TotalScore()));
    RaidRankFace::Show(score_MyScoreRankText.Get(), score_MyScoreRankImage.Get(), score_MyScoreRankImageLight.Get(), answer->PersonalRanking(), stored);
    NullExtensions::UpdateText(score_MyScoreText.Get(), OwnScoreText(answer->TotalScore()));

    // During the tally the row lists of the answer are not read at all; each list shows its stored
    // view and the saved positions stay as they are.
    if (stored) {
        for (auto* list : { scoreList, groupScoreList, groupList }) {
            if (list)
                list->ShowStored();
        }
        return;
    }
    if (groupList) {
        // Rows are kept by value as the base struct. The derived kinds add no fields, so nothing
        // is cut off when they are copied in; a field added to one of them would be lost here.
        std::vector<RaidRankingCellData> rows;
        rows.reserve(answer->GroupRankingList().size());
        // The phase travels with each group row because the row's bonus is drawn only while the
        // raid runs. The player rows below are made without it.
        for (auto const& row : answer->GroupRankingList())
            rows.push_back(RaidGroupRankingCellData(row, phase));
        groupList->SetDataList(std::move(rows), GroupRankingScrollPosition);
    }
    if (groupScoreList) {
        std::vector<RaidRankingCellData> rows;
        rows.reserve(answer->GroupScoreRankingList().size());
        for (auto const& row : answer->GroupScoreRankingList())
            rows.push_back(RaidGroupScoreRankingCellData(row));
        groupScoreList->SetDataList(std::move(rows), GroupScoreRankingScrollPosition);
    }
    if (scoreList) {
        std::vector<RaidRankingCellData> rows;
        rows.reserve(answer->ScoreRankingList().size());
        for (auto const& row : answer->ScoreRankingList())
            rows.push_back(RaidScoreRankingCellData(row));
        // The saved position goes in together with the rows, so a refilled list opens where the
        // player left it.
        scoreList->SetDataList(std::move(rows), ScoreRankingScrollPosition);
    }
}

// Has to run while the lists still exist, which is why the menu calls it as leaving starts. The
// normalized position is saved because SetDataList takes a factor, not a distance.
void RaidRankingPanelController::SaveScrollPosition()
{
    ScoreRankingScrollPosition = PositionOf(scoreRankingScrollController);
    GroupScoreRankingScrollPosition = PositionOf(groupScoreRankingScrollController);
    GroupRankingScrollPosition = PositionOf(groupRankingScrollController);
}

// Switches the whole panel for the menu's outer tabs. TabIndex is untouched, so the same inner tab
// is there when the panel comes back.
void RaidRankingPanelController::SetViewActive(bool active) { NullExtensions::UpdateActive(view.Get(), active); }

// Redraws the active rows from the data the lists already hold; no request is sent and the
// positions are not reset.
void RaidRankingPanelController::RefreshList()
{
    for (auto const& list : { scoreRankingScrollController, groupScoreRankingScrollController, groupRankingScrollController }) {
        if (auto* shown = list.Get())
            shown->RefreshActiveCellViews();
    }
}

void RaidRankingPanelController::OnTabButtonTapped(std::int32_t tabIndex)
{
    MenuAudio::Tap();
    // Clamped before it is stored, so SetTab and a later Setup work with an index that
    // RaidRankingTabs accepts.
    TabIndex = RaidRankingTabs::Clamp(tabIndex);
    SetTab();
}

void RaidRankingPanelController::SetTab()
{
    // The three groups of parts must keep the same order (score, group score, group), since one
    // index picks from all of them.
    RaidRankingTabs::Show(TabIndex, { scoreRankingPanelView.Get(), groupScoreRankingPanelView.Get(), groupRankingPanelView.Get() },
        { scoreRankingTabButton.Get(), groupScoreRankingTabButton.Get(), groupRankingTabButton.Get() },
        { scoreRankingTabButtonUnselect.Get(), groupScoreRankingTabButtonUnselect.Get(), groupRankingTabButtonUnselect.Get() });
}

void RaidRankingPanelController::OnGroupRankBonusButtonTapped() { RaidGroupRankingCellView::OpenRankBonusMessage(); }

// Returns null when the template has no root part for this panel; the menu then simply skips the
// panel. Otherwise the component is added to that part, and the scene object owns it, not the
// caller.
RaidRankingPanelController* RaidRankingPanelController::Build(SceneObject* root)
{
    auto* view = TemplateBinding::Find(root, Bind::Root);
    if (!view)
        return nullptr;
    auto& panel = view->AddComponent<RaidRankingPanelController>();
    panel.view = view;
    panel.scoreRankingPanelView = TemplateBinding::Find(root, Bind::ScorePanel);
    panel.groupScoreRankingPanelView = TemplateBinding::Find(root, Bind::GroupScorePanel);
    panel.groupRankingPanelView = TemplateBinding::Find(root, Bind::GroupPanel);
    panel.scoreRankingTabButton = TemplateBinding::Find(root, Bind::ScoreTab);
    panel.groupScoreRankingTabButton = TemplateBinding::Find(root, Bind::GroupScoreTab);
    panel.groupRankingTabButton = TemplateBinding::Find(root, Bind::GroupTab);
    // The tap handlers hold this reference and test it at each tap, because they may outlive the
    // panel.
    platform::engine::Ref<RaidRankingPanelController> self(&panel);
    auto const unselected = RaidRankingTabs::BindUnselected(root, { Bind::ScoreTabUnselect, Bind::GroupScoreTabUnselect, Bind::GroupTabUnselect },
        [self](std::int32_t tab) {
            if (auto* shown = self.Get())
                shown->OnTabButtonTapped(tab);
        });
    // The results come in the order of the paths given above, so reordering one side means
    // reordering the other.
    panel.scoreRankingTabButtonUnselect = unselected[0];
    panel.groupScoreRankingTabButtonUnselect = unselected[1];
    panel.groupRankingTabButtonUnselect = unselected[2];
    // Each list gets its own empty and stored views, so one list can show its empty view without
    // changing the other two.
    panel.scoreRankingScrollController = RaidRankingScrollController::Build(root, Bind::ScoreList, Bind::ScoreEmpty, Bind::ScoreStored);
    panel.groupScoreRankingScrollController = RaidRankingScrollController::Build(root, Bind::GroupScoreList, Bind::GroupScoreEmpty, Bind::GroupScoreStored);
    panel.groupRankingScrollController = RaidRankingScrollController::Build(root, Bind::GroupList, Bind::GroupEmpty, Bind::GroupStored);
    panel.group_MyGroupRankText = TemplateBinding::Find<Text>(root, Bind::GroupRankText);
    panel.group_MyGroupRankImage = TemplateBinding::Find<Image>(root, Bind::GroupRankImage);
    panel.group_MyGroupRankImageLight = TemplateBinding::Find(root, Bind::GroupRankImageLight);
    panel.group_MyGroupText = TemplateBinding::Find<Text>(root, Bind::GroupGroupText);
    // Mind the similar names: GroupScoreText is the score on the group tab, while
    // GroupScoreScoreText further down is the score on the group score tab.
    panel.group_MyGroupScoreText = TemplateBinding::Find<Text>(root, Bind::GroupScoreText);
    // The bonus panel is itself the button, so its object is taken from what OnClick returns. If
    // that is null, the reference stays unset.
    if (auto* bonus = TemplateBinding::OnClick(root, Bind::GroupBonusPanel, [self] {
            if (auto* shown = self.Get())
                shown->OnGroupRankBonusButtonTapped();
        }))
        panel.group_MyGroupRankBonusPanel = &bonus->Object();
    panel.group_MyGroupRankBonusText = TemplateBinding::Find<Text>(root, Bind::GroupBonusText);
    panel.groupScore_MyGroupScoreRankText = TemplateBinding::Find<Text>(root, Bind::GroupScoreRankText);
    panel.groupScore_MyGroupScoreRankImage = TemplateBinding::Find<Image>(root, Bind::GroupScoreRankImage);
    panel.groupScore_MyGroupScoreRankImageLight = TemplateBinding::Find(root, Bind::GroupScoreRankImageLight);
    panel.groupScore_MyGroupText = TemplateBinding::Find<Text>(root, Bind::GroupScoreGroupText);
    panel.groupScore_MyScoreText = TemplateBinding::Find<Text>(root, Bind::GroupScoreScoreText);
    panel.score_MyScoreRankText = TemplateBinding::Find<Text>(root, Bind::ScoreRankText);
    panel.score_MyScoreRankImage = TemplateBinding::Find<Image>(root, Bind::ScoreRankImage);
    panel.score_MyScoreRankImageLight = TemplateBinding::Find(root, Bind::ScoreRankImageLight);
    panel.score_MyGroupText = TemplateBinding::Find<Text>(root, Bind::ScoreGroupText);
    panel.score_MyScoreText = TemplateBinding::Find<Text>(root, Bind::ScoreScoreText);
    return &panel;
}

}
