#include "raid/ranking/RaidRankingRewardPanelController.h"

#include "data/master/RewardData.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Button.h"
#include "raid/ranking/RaidRankingRewardCells.h"
#include "ui/MenuAudio.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;

namespace {

using Bands = std::vector<std::shared_ptr<Data::RaidRankingRewardInfo>>;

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

float PositionOf(platform::engine::Ref<RaidRankingRewardScrollController> const& list) { return list ? list->NormalizedScrollPosition() : 0.0f; }

}

void RaidRankingRewardPanelController::Setup(std::shared_ptr<Data::RaidRankingRewardListResponse> const& answer)
{
    NullExtensions::UpdateActive(scoreRankingRewardPanelView.Get(), false);
    NullExtensions::UpdateActive(groupScoreRankingRewardPanelView.Get(), false);
    NullExtensions::UpdateActive(groupRankingRewardPanelView.Get(), false);
    SetTab();
    static Bands const none;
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
    TabIndex = std::clamp(tabIndex, 1, 3);
    SetTab();
}

void RaidRankingRewardPanelController::SetTab()
{
    struct Tab {
        SceneObject* panel;
        SceneObject* selected;
        SceneObject* unselected;
    } const tabs[] = {
        { scoreRankingRewardPanelView.Get(), scoreRankingTabButton.Get(), scoreRankingTabButtonUnselect.Get() },
        { groupScoreRankingRewardPanelView.Get(), groupScoreRankingTabButton.Get(), groupScoreRankingTabButtonUnselect.Get() },
        { groupRankingRewardPanelView.Get(), groupRankingTabButton.Get(), groupRankingTabButtonUnselect.Get() },
    };
    for (std::int32_t i = 0; i < 3; ++i) {
        bool const shown = TabIndex == i + 1;
        NullExtensions::UpdateActive(tabs[i].panel, shown);
        NullExtensions::UpdateActive(tabs[i].selected, shown);
        NullExtensions::UpdateActive(tabs[i].unselected, !shown);
    }
}

void RaidRankingRewardPanelController::OnRewardIconTapped(std::shared_ptr<Data::RewardData> const& reward)
{
    if (reward)
        reward->OpenRewardContent();
}

void RaidRankingRewardPanelController::OnRewardIconLongPressed(std::shared_ptr<Data::RewardData> const& reward)
{
    if (reward)
        reward->OpenRewardContent();
}

RaidRankingRewardPanelController* RaidRankingRewardPanelController::Build(SceneObject* root)
{
    auto* view = TemplateBinding::Find(root, Bind::Root);
    if (!view)
        return nullptr;
    auto& panel = view->AddComponent<RaidRankingRewardPanelController>();
    panel.view = view;
    panel.scoreRankingRewardPanelView = TemplateBinding::Find(root, Bind::ScorePanel);
    panel.groupScoreRankingRewardPanelView = TemplateBinding::Find(root, Bind::GroupScorePanel);
    panel.groupRankingRewardPanelView = TemplateBinding::Find(root, Bind::GroupPanel);
    panel.scoreRankingTabButton = TemplateBinding::Find(root, Bind::ScoreTab);
    panel.groupScoreRankingTabButton = TemplateBinding::Find(root, Bind::GroupScoreTab);
    panel.groupRankingTabButton = TemplateBinding::Find(root, Bind::GroupTab);
    platform::engine::Ref<RaidRankingRewardPanelController> self(&panel);
    auto tab = [&](std::string_view path, std::int32_t index) -> SceneObject* {
        auto* button = TemplateBinding::OnClick(root, path, [self, index] {
            if (auto* shown = self.Get())
                shown->OnTabButtonTapped(index);
        });
        return button ? &button->Object() : nullptr;
    };
    panel.scoreRankingTabButtonUnselect = tab(Bind::ScoreTabUnselect, 1);
    panel.groupScoreRankingTabButtonUnselect = tab(Bind::GroupScoreTabUnselect, 2);
    panel.groupRankingTabButtonUnselect = tab(Bind::GroupTabUnselect, 3);
    panel.scoreRankingRewardScrollController = RaidRankingRewardScrollController::Build(root, Bind::ScoreList, Bind::ScoreEmpty);
    panel.groupScoreRankingRewardScrollController = RaidRankingRewardScrollController::Build(root, Bind::GroupScoreList, Bind::GroupScoreEmpty);
    panel.groupRankingRewardScrollController = RaidRankingRewardScrollController::Build(root, Bind::GroupList, Bind::GroupEmpty);
    return &panel;
}

}
