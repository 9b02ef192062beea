/*
 * Runs the reward tab, which holds three tables of bands and shows the one picked by its tab
 * index. Build finds the nodes under the screen's root and wires the tabs, then Setup turns each
 * list of the answer into rows and hands them over with the saved position and the tap handlers.
 * Taps on a reward come back through those handlers and open its content. SaveScrollPosition must
 * run before a later Setup if the tables are to return to where the player left them, because
 * Setup reads the stored positions and not the live ones.
 */
#include "raid/ranking/RaidRankingRewardPanelController.h"

#include "data/master/RewardData.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "raid/ranking/RaidRankingRewardCells.h"
#include "raid/ranking/RaidRankingTabs.h"
#include "ui/MenuAudio.h"


namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;

namespace {

using Bands = std::vector<std::shared_ptr<Data::RaidRankingRewardInfo>>;

// Makes one row per band in the same order. A null band still gets a row: a normal one at the base
// height of 186 that is drawn cleared.
std::vector<RaidRankingRewardCellData> RowsOf(Bands const& bands)
{
    std::vector<RaidRankingRewardCellData> rows;
    rows.reserve(bands.size());
    for (auto const& band : bands) {
        if (band && band->IsRanker())
            rows.push_back(RaidRankingRewardRankerCellData(band));
        else
            rows.push_back(RaidRankingRewardNormalCellData(band));
    }
    return rows;
}

// A table that was not built reads as 0.0, so callers need no null check of their own.
float PositionOf(platform::engine::Ref<RaidRankingRewardScrollController> const& list) { return list ? list->NormalizedScrollPosition() : 0.0f; }

}

void RaidRankingRewardPanelController::Setup(std::shared_ptr<Data::RaidRankingRewardListResponse> const& answer)
{
    // The panels are hidden before SetTab applies the stored index, so the tab chosen earlier is
    // used again after new data arrives.
    NullExtensions::UpdateActive(scoreRankingRewardPanelView.Get(), false);
    NullExtensions::UpdateActive(groupScoreRankingRewardPanelView.Get(), false);
    NullExtensions::UpdateActive(groupRankingRewardPanelView.Get(), false);
    SetTab();
    // Static, so the references in the table entries below have a lasting empty list to bind to
    // when there is no answer. The three tables are then given no rows.
    static Bands const none;
    // The handlers are stored in the lists, so they hold a Ref and test it on use. A tap that
    // comes after the panel is gone is ignored.
    platform::engine::Ref<RaidRankingRewardPanelController> self(this);
    auto const tapped = [self](std::shared_ptr<Data::RewardData> const& reward) {
        if (auto* panel = self.Get())
            panel->OnRewardIconTapped(reward);
    };
    auto const pressed = [self](std::shared_ptr<Data::RewardData> const& reward) {
        if (auto* panel = self.Get())
            panel->OnRewardIconLongPressed(reward);
    };
    struct Table {
        RaidRankingRewardScrollController* list;
        Bands const& bands;
        float position;
    } const tables[] = {
        { scoreRankingRewardScrollController.Get(), answer ? answer->ScoreRankingRewardList() : none, ScoreRankingRewardScrollPosition },
        { groupScoreRankingRewardScrollController.Get(), answer ? answer->GroupScoreRankingRewardList() : none, GroupScoreRankingRewardScrollPosition },
        { groupRankingRewardScrollController.Get(), answer ? answer->GroupRankingRewardList() : none, GroupRankingRewardScrollPosition },
    };
    // The tables of hidden tabs are filled too, so switching tabs needs no new Setup. A table that
    // Build could not make is skipped.
    for (auto const& table : tables) {
        if (table.list)
            table.list->SetDataList(RowsOf(table.bands), table.position, tapped, pressed);
    }
}

void RaidRankingRewardPanelController::SaveScrollPosition()
{
    ScoreRankingRewardScrollPosition = PositionOf(scoreRankingRewardScrollController);
    GroupScoreRankingRewardScrollPosition = PositionOf(groupScoreRankingRewardScrollController);
    GroupRankingRewardScrollPosition = PositionOf(groupRankingRewardScrollController);
}

void RaidRankingRewardPanelController::SetViewActive(bool active) { NullExtensions::UpdateActive(view.Get(), active); }

// Redraws the rows in view from the data the lists already hold. New bands need Setup instead.
void RaidRankingRewardPanelController::RefreshList()
{
    for (auto const& list : { scoreRankingRewardScrollController, groupScoreRankingRewardScrollController, groupRankingRewardScrollController }) {
        if (auto* shown = list.Get())
            shown->RefreshActiveCellViews();
    }
}

void RaidRankingRewardPanelController::OnTabButtonTapped(std::int32_t tabIndex)
{
    MenuAudio::Tap();
    // The index is clamped before it is stored, so SetTab and the next Setup do not work from a
    // raw value passed by a caller.
    TabIndex = RaidRankingTabs::Clamp(tabIndex);
    SetTab();
}

void RaidRankingRewardPanelController::SetTab()
{
    // The three groups must keep the same order, score, group score, group, because the one index
    // picks from each of them.
    RaidRankingTabs::Show(TabIndex, { scoreRankingRewardPanelView.Get(), groupScoreRankingRewardPanelView.Get(), groupRankingRewardPanelView.Get() },
        { scoreRankingTabButton.Get(), groupScoreRankingTabButton.Get(), groupRankingTabButton.Get() },
        { scoreRankingTabButtonUnselect.Get(), groupScoreRankingTabButtonUnselect.Get(), groupRankingTabButtonUnselect.Get() });
}

void RaidRankingRewardPanelController::OnRewardIconTapped(std::shared_ptr<Data::RewardData> const& reward)
{
    if (reward)
        reward->OpenRewardContent();
}

// A long press does the same as a tap. The two stay separate handlers, so either can change
// without touching the rows.
void RaidRankingRewardPanelController::OnRewardIconLongPressed(std::shared_ptr<Data::RewardData> const& reward)
{
    if (reward)
        reward->OpenRewardContent();
}

RaidRankingRewardPanelController* RaidRankingRewardPanelController::Build(SceneObject* root)
{
    auto* view = TemplateBinding::Find(root, Bind::Root);
    // The root node is the one part that is required. Other nodes that are not found leave empty
    // references, and the lists among them are tested before use.
    if (!view)
        return nullptr;
    auto& panel = view->AddComponent<RaidRankingRewardPanelController>();
    panel.view = view;
    // Searched from root and not from view, because the Bind paths start at the template's root.
    panel.scoreRankingRewardPanelView = TemplateBinding::Find(root, Bind::ScorePanel);
    panel.groupScoreRankingRewardPanelView = TemplateBinding::Find(root, Bind::GroupScorePanel);
    panel.groupRankingRewardPanelView = TemplateBinding::Find(root, Bind::GroupPanel);
    panel.scoreRankingTabButton = TemplateBinding::Find(root, Bind::ScoreTab);
    panel.groupScoreRankingTabButton = TemplateBinding::Find(root, Bind::GroupScoreTab);
    panel.groupRankingTabButton = TemplateBinding::Find(root, Bind::GroupTab);
    platform::engine::Ref<RaidRankingRewardPanelController> self(&panel);
    // Taps are bound to the unselected buttons alone, so the selected look gets no listener here.
    // The result comes back in the order of the paths passed in, which the three assignments below
    // rely on.
    auto const unselected = RaidRankingTabs::BindUnselected(root, { Bind::ScoreTabUnselect, Bind::GroupScoreTabUnselect, Bind::GroupTabUnselect },
        [self](std::int32_t tab) {
            if (auto* shown = self.Get())
                shown->OnTabButtonTapped(tab);
        });
    panel.scoreRankingTabButtonUnselect = unselected[0];
    panel.groupScoreRankingTabButtonUnselect = unselected[1];
    panel.groupRankingTabButtonUnselect = unselected[2];
    // Each call adds its own list and controller to a different scroll node, so the tables share
    // no rows or scroll state. A null result is kept as an empty reference.
    panel.scoreRankingRewardScrollController = RaidRankingRewardScrollController::Build(root, Bind::ScoreList, Bind::ScoreEmpty);
    panel.groupScoreRankingRewardScrollController = RaidRankingRewardScrollController::Build(root, Bind::GroupScoreList, Bind::GroupScoreEmpty);
    panel.groupRankingRewardScrollController = RaidRankingRewardScrollController::Build(root, Bind::GroupList, Bind::GroupEmpty);
    return &panel;
}

}
