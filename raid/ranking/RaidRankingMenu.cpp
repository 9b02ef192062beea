/*
 * Loads and shows the raid ranking screen. On entry it asks for the ranking list and then, from
 * inside that answer, for the reward list, and stores both in the menu. A shared flag holds the
 * entry back until both have been drawn or one has failed. SetUI hands the stored answers to the
 * two panels, and TabIndex decides which of them is visible.
 */
#include "raid/ranking/RaidRankingMenu.h"

#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidRankingListResponse.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "raid/ranking/RaidRankingPanelController.h"
#include "raid/ranking/RaidRankingRewardPanelController.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

void RaidRankingMenu::StartMenu(std::int32_t raidId, LoadedCallback onLoaded)
{
    // The id is written before onLoaded runs, so the caller's callback can already rely on it.
    // RequestBoth sends whatever RaidId holds at the time it is called.
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [raidId, onLoaded = std::move(onLoaded)](MenuBase* menu) {
        if (auto* ranking = dynamic_cast<RaidRankingMenu*>(menu))
            ranking->RaidId = raidId;
        if (onLoaded)
            onLoaded(menu);
    });
}

// Each entry waits on a flag of its own, so a late answer to an earlier entry sets the old flag
// and cannot end this wait.
platform::engine::Routine RaidRankingMenu::OnPrepare()
{
    raidRankingList.reset();
    raidRankingRewardList.reset();
    // Shared: the answers may come after the screen is gone.
    m_loaded = std::make_shared<bool>(false);
    RequestBoth(m_loaded);
    auto loaded = platform::engine::WaitUntilCondition([flag = m_loaded] { return *flag; });
    co_await loaded;
}

void RaidRankingMenu::RequestBoth(std::shared_ptr<bool> loaded)
{
    Ref<RaidRankingMenu> self(this);
    // A failure ends the wait; the standard error handling then runs.
    auto failed = [loaded](auto const&) {
        // The flag is null when the call came from OnRequestRaidRanking, where nothing waits.
        if (loaded)
            *loaded = true;
        return false;
    };
    Data::RaidAPI::RequestRaidRankingList(
        RaidId,
        [self, loaded, failed](Net::PLResponse<Data::RaidRankingListResponse> const& ranking) {
            auto* menu = self.Get();
            // With the screen gone there is nowhere to keep the answer, so the second request is
            // not sent either.
            if (!menu)
                return;
            menu->raidRankingList = ranking.Data();
            Data::RaidAPI::RequestRaidRankingRewardList(
                menu->RaidId,
                [self, loaded](Net::PLResponse<Data::RaidRankingRewardListResponse> const& rewards) {
                    auto* shown = self.Get();
                    if (!shown)
                        return;
                    shown->raidRankingRewardList = rewards.Data();
                    shown->SetTab();
                    shown->SetUI();
                    // Marked last, so OnPrepare resumes only after the panels have been filled.
                    if (loaded)
                        *loaded = true;
                },
                failed);
        },
        failed);
}

void RaidRankingMenu::OnRequestRaidRanking()
{
    // SetUI is not called here, so the old rows stay drawn until the new answers arrive.
    raidRankingList.reset();
    raidRankingRewardList.reset();
    RequestBoth(nullptr);
}

void RaidRankingMenu::OnLeaveStart()
{
    if (auto* panel = raidRankingPanelController.Get())
        panel->SaveScrollPosition();
    if (auto* panel = raidRankingRewardPanelController.Get())
        panel->SaveScrollPosition();
}

void RaidRankingMenu::SetUI()
{
    // One answer is enough to show the contents; the other is passed on as null, which the ranking
    // panel draws as empty lists.
    bool const any = raidRankingList || raidRankingRewardList;
    NullExtensions::UpdateActive(goRankingContents.Get(), any);
    if (!any)
        return;
    if (auto* panel = raidRankingPanelController.Get())
        panel->Setup(raidRankingList);
    if (auto* panel = raidRankingRewardPanelController.Get())
        panel->Setup(raidRankingRewardList);
}

void RaidRankingMenu::OnTabButtonTapped(std::int32_t tabIndex)
{
    MenuAudio::Tap();
    // Keeps the index at 1 or 2, the values SetTab compares with: 0 becomes 1 and 5 becomes 2.
    TabIndex = tabIndex < 2 ? 1 : 2;
    SetTab();
}

void RaidRankingMenu::SetTab()
{
    if (auto* panel = raidRankingPanelController.Get())
        panel->SetViewActive(TabIndex == 1);
    if (auto* panel = raidRankingRewardPanelController.Get())
        panel->SetViewActive(TabIndex == 2);
}

void RaidRankingMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidRankingMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the panel references stay unset, which is why their users here test
        // them first.
        if (!root)
            return;
        menu.goRankingContents = root;
        menu.raidRankingPanelController = RaidRankingPanelController::Build(root);
        menu.raidRankingRewardPanelController = RaidRankingRewardPanelController::Build(root);
        Ref<RaidRankingMenu> self(&menu);
        for (auto [path, index] : { std::pair { Bind::RankingTabButton, 1 }, std::pair { Bind::RewardTabButton, 2 } }) {
            TemplateBinding::OnClick(root, path, [self, index] {
                if (auto* shown = self.Get())
                    shown->OnTabButtonTapped(index);
            });
        }
        // Nothing drawn until the answers come.
        root->SetActive(false);
    });
}

}
