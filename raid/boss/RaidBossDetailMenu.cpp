/*
 * Loads one raid boss from the server and fills the report screen from the answer. RegisterScene
 * builds the menu and binds its parts, StartMenu hands over the boss id, and OnPrepare asks for
 * the data and holds the entry until the request has been answered. The answer lands in
 * raidBossInfo, which SetUI spreads over the header, the ranking and the reward tab. SetTab
 * depends on TabIndex alone, so a tap switches pages without a new request. An own boss in combat
 * also gets a routine that refreshes the escape time until it runs out.
 */
#include "raid/boss/RaidBossDetailMenu.h"

#include "data/master/EnemyData.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "foundation/AssetType.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/GaugeFraction.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/Utils.h"
#include "net/PLResponse.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

namespace {

void ShowPart(Ref<platform::engine::SceneObject> const& part, bool shown) { NullExtensions::UpdateActive(part.Get(), shown); }

void Write(Ref<platform::ui::Text> const& text, std::string value) { NullExtensions::UpdateText(text.Get(), std::move(value)); }

}

// The id and the back target go into the menu before onLoaded runs, so the caller's callback
// already sees them, and OnPrepare needs the id for its request. TabIndex and ScrollPosition are
// left alone, which is how a menu that is shown again keeps them.
void RaidBossDetailMenu::StartMenu(std::int64_t raidBossUniqueId, std::optional<std::string> backMenu, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [raidBossUniqueId, backMenu = std::move(backMenu), onLoaded = std::move(onLoaded)](MenuBase* menu) {
        if (auto* self = dynamic_cast<RaidBossDetailMenu*>(menu)) {
            self->RaidBossUniqueId = raidBossUniqueId;
            self->backMenuName = backMenu;
        }
        // The callback runs even when the cast above fails; it then gets the menu without an id
        // set.
        if (onLoaded)
            onLoaded(menu);
    });
}

// Zero and negative ranks both count as no place: 7 gives "7位", while 0 gives "- 位".
std::string RaidBossDetailMenu::MyRankText(std::int32_t rank) { return (rank > 0 ? std::to_string(rank) : std::string("- ")) + "位"; }

// Runs as a coroutine: it sends the request, then waits for the flag that both callbacks set. A
// callback that forgot to set it would leave the wait unfinished, so each sets it first, before
// looking at whether the menu still exists.
platform::engine::Routine RaidBossDetailMenu::OnPrepare()
{
    // Shared with the callbacks, which may answer after the screen is gone.
    auto answered = std::make_shared<bool>(false);
    Ref<RaidBossDetailMenu> self(this);
    Data::RaidAPI::RequestRaidBossInfo(
        RaidBossUniqueId,
        [self, answered](Net::PLResponse<Data::RaidBossInfoResponse> const& response) {
            *answered = true;
            // The new data replaces the old before anything is drawn. SetUI copes with an empty
            // answer by hiding the contents.
            if (auto* menu = self.Get()) {
                menu->raidBossInfo = response.Data();
                menu->SetTab();
                menu->SetUI();
            }
        },
        // The standard error dialog reports it; the screen stays unfilled.
        [self, answered](Net::PLResponse<Data::RaidBossInfoResponse> const&) {
            *answered = true;
            // After a failed reload the earlier report stays on screen. SetUI is needed only when
            // there has been no report yet, to hide the template's unfilled contents.
            if (auto* menu = self.Get(); menu && !menu->raidBossInfo)
                menu->SetUI();
            return false;
        });
    auto wait = platform::engine::WaitUntilCondition([answered] { return *answered; });
    co_await wait;
}

// Saves the list's place for the next visit; SetDamageRankingPanel hands it back with the reloaded
// rows. Without a list the saved place is the top, 0.
void RaidBossDetailMenu::OnLeaveStart()
{
    auto const* list = damageRankingScrollController.Get();
    ScrollPosition = list ? list->NormalizedScrollPosition() : 0.0f;
}

// Folds each index into one of the two tabs: anything below 2 is the ranking and the rest is the
// reward, so 0 gives 1 and 5 gives 2. The sound plays even when the tab is already chosen.
void RaidBossDetailMenu::OnTabButtonTapped(std::int32_t index)
{
    MenuAudio::Tap();
    TabIndex = index < 2 ? RankingTab : RewardTab;
    SetTab();
}

// Draws the pages and the button faces from TabIndex. Of each tab's two faces exactly one is asked
// to show, so the other tab's unselected face is there to be touched.
void RaidBossDetailMenu::SetTab()
{
    bool const ranking = TabIndex == RankingTab;
    bool const reward = TabIndex == RewardTab;
    ShowPart(damageRankingTabPanel, ranking);
    ShowPart(damageTabBtnObj, ranking);
    ShowPart(damageTabBtnObjUnselect, !ranking);
    ShowPart(rewardTabPanel, reward);
    ShowPart(rewardTabBtnObj, reward);
    ShowPart(rewardTabBtnObjUnselect, !reward);
}

// Redraws the whole report from raidBossInfo. The Set helpers called below read that pointer
// without checking it, so they must stay behind the null check here.
void RaidBossDetailMenu::SetUI()
{
    if (!raidBossInfo) {
        ShowPart(goDetailContents, false);
        // A countdown from an earlier boss must not go on writing to hidden contents.
        StopCountDown();
        return;
    }
    ShowPart(goDetailContents, true);
    Write(bossNameText, raidBossInfo->BossName());
    // SetBossHp writes a fraction, not hit points, so the slider gets the range 0 to 1 before its
    // value arrives.
    if (auto* slider = bossHpSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
    }
    SetBossHp();
    SetEnmeyIcon();
    if (raidBossInfo->Category() == Data::RaidCategory::Group)
        SetGroupRaid();
    else
        SetIndividualRaid();
    SetDamageRankingPanel();
    SetRewardPanel();
}

// The text carries the plain numbers and the gauge their ratio: 6000 of 20000 reads "6000/20000"
// and fills the gauge to 0.3.
void RaidBossDetailMenu::SetBossHp()
{
    Write(bossHpText, std::to_string(raidBossInfo->RaidBossHp()) + "/" + std::to_string(raidBossInfo->RaidBossMaxHp()));
    // As on the boss screen: no maximum reads as an empty gauge, never a full or undefined one.
    NullExtensions::UpdateValue(bossHpSlider.Get(),
        GaugeFraction::Rounded(static_cast<float>(raidBossInfo->RaidBossHp()), static_cast<float>(raidBossInfo->RaidBossMaxHp())));
}

// Without an enemy record there is no picture to mark, so the win and lose marks go away with the
// icon, even for a defeated boss.
void RaidBossDetailMenu::SetEnmeyIcon()
{
    auto const enemy = raidBossInfo->RaidBossEnemyData();
    if (!enemy) {
        ComponentExtensions::UpdateActive(enemyIconImage.Get(), false);
        ShowPart(winImage, false);
        ShowPart(loseImage, false);
        return;
    }
    ImageExtensions::UpdateActiveAndSpriteAsync(enemyIconImage.Get(), AssetType::EnemyIcon, enemy->asset_id);
    // The two tests exclude each other, so at most one mark shows; a boss still in combat has
    // neither.
    ShowPart(winImage, raidBossInfo->BossStatus() == Data::RaidBossStatus::Defeat);
    ShowPart(loseImage, raidBossInfo->BossStatus() == Data::RaidBossStatus::Escape);
}

// Shows the defeat bonus, where a bonus of 15 reads "+15%" and 0 hides the panel. The owner and
// escape panels are hidden explicitly because the same menu may have shown an own boss before.
void RaidBossDetailMenu::SetGroupRaid()
{
    auto const bonus = raidBossInfo->GetGroupBossDefeatScoreBonus();
    ShowPart(getGroupBossDefeatScoreBonusPanel, bonus > 0);
    Write(getGroupBossDefeatScoreBonusText, Format("+{0}%", bonus));
    ShowPart(individualRaidOwnerPanel, false);
    ShowPart(individualRaidEscapePanel, false);
    StopCountDown();
}

// The counterpart of SetGroupRaid: it hides the bonus, names the owner and starts the countdown if
// the boss can still escape. An answer without an owner leaves the name blank.
void RaidBossDetailMenu::SetIndividualRaid()
{
    ShowPart(getGroupBossDefeatScoreBonusPanel, false);
    ShowPart(individualRaidOwnerPanel, true);
    auto const& owner = raidBossInfo->OwnerPlayerInfo();
    // The owner's nickname is the player's own text, drawn literally.
    Write(individualRaidOwnerNameText, owner ? StringExtensions::EscapeRichText(owner->NickName()) : std::string());
    // The old routine is stopped before its handle can be overwritten below. Otherwise each reload
    // would add another countdown that could no longer be stopped through m_countDown.
    StopCountDown();
    auto const remain = raidBossInfo->RaidBossEscapeRemainSeconds();
    // A boss that is defeated or has escaped shows no countdown, even if the answer still carries
    // seconds.
    if (remain <= 0 || raidBossInfo->BossStatus() != Data::RaidBossStatus::InCombat) {
        ShowPart(individualRaidEscapePanel, false);
        return;
    }
    ShowPart(individualRaidEscapePanel, true);
    // The first time is written here because the routine waits a full interval before its first
    // update.
    Write(individualRaidEscapeText, Pellorin::Utils::GetSecondText(remain));
    // The menu is passed as a parameter, not captured. A coroutine keeps its parameters in its own
    // frame, but captures live in the lambda object, which is gone once this statement ends.
    m_countDown = StartRoutine([](RaidBossDetailMenu* self) -> platform::engine::Routine {
        while (self->raidBossInfo) {
            co_await platform::engine::WaitSeconds(CountDownSeconds);
            self->WorkingCountDown();
            // WorkingCountDown may have cleared the handle, and this check then ends the loop
            // instead of waiting for another second.
            if (!self->IsCountDownRunning())
                co_return;
        }
    }(this));
}

// One tick of the countdown. The remaining time is asked from the data afresh, not reduced by one
// here, so a late tick cannot make the display drift.
void RaidBossDetailMenu::WorkingCountDown()
{
    auto const& info = raidBossInfo;
    if (!info || info->Category() != Data::RaidCategory::Individual) {
        StopCountDown();
        return;
    }
    auto const remain = info->RaidBossEscapeRemainSeconds();
    if (remain > 0) {
        Write(individualRaidEscapeText, Pellorin::Utils::GetSecondText(remain));
        return;
    }
    // At zero the panel goes and the ticking ends. The win and lose marks are not touched; they
    // change when the report is next filled.
    ShowPart(individualRaidEscapePanel, false);
    StopCountDown();
}

// Clears the handle as well as stopping the routine, so IsCountDownRunning does not go on asking
// about an old one. It is also called when no countdown was started, as for a group boss.
void RaidBossDetailMenu::StopCountDown()
{
    StopRoutine(m_countDown);
    m_countDown = {};
}

void RaidBossDetailMenu::SetDamageRankingPanel()
{
    Write(myRankText, MyRankText(raidBossInfo->DamageRanking()));
    Write(damageRanking_totalDamageText, TotalDamageLabel + IntegerExtensions::ToNumString(raidBossInfo->TotalDamage()));
    std::vector<RaidDamageRankingCellData> rows;
    // The rows keep the server's order and share one cell type and a height of 300.
    for (auto const& player : raidBossInfo->DamageRankingList())
        rows.push_back({ RaidDamageRankingCellTypes::Normal, 300.0f, player });
    // An empty list is handed over too, since that is what brings up the empty view.
    // ScrollPosition is 0 on a first visit.
    if (auto* list = damageRankingScrollController.Get())
        list->SetDataList(std::move(rows), ScrollPosition);
}

void RaidBossDetailMenu::SetRewardPanel()
{
    Write(getScoreText, IntegerExtensions::ToNumString(raidBossInfo->GetScore()));
    Write(getPointText, IntegerExtensions::ToNumString(raidBossInfo->GetPoint()));
    Write(reward_totalDamageText, IntegerExtensions::ToNumString(raidBossInfo->TotalDamage()));
    Write(damageScoreText, IntegerExtensions::ToNumString(raidBossInfo->DamageScore()));
    auto const status = raidBossInfo->BossStatus();
    // The boss status goes along because the panel decides from it whether to show itself and
    // whether to give the name.
    if (auto* panel = mvpPanel.Get())
        panel->Setup(raidBossInfo->MVPPlayerInfo(), status);
    if (auto* panel = lastAttackPanel.Get())
        panel->Setup(raidBossInfo->LastAttackPlayerInfo(), status);
    // This must stay the last part of the method, since a missing owner panel returns early.
    auto* owner = ownerPanel.Get();
    if (!owner)
        return;
    // A group boss has no owner to reward. Setup sets the panel's visibility again, so a panel
    // hidden here can return with an own boss.
    if (raidBossInfo->Category() == Data::RaidCategory::Individual)
        owner->Setup(raidBossInfo->OwnerPlayerInfo(), status);
    else
        owner->Object().SetActive(false);
}

void RaidBossDetailMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidBossDetailMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the menu exists but has no bound parts, and its tabs get no click
        // handlers.
        if (!root)
            return;
        menu.goDetailContents = TemplateBinding::Find(root, Bind::Contents);
        menu.enemyIconImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::EnemyIconImage);
        menu.winImage = TemplateBinding::Find(root, Bind::WinImage);
        menu.loseImage = TemplateBinding::Find(root, Bind::LoseImage);
        menu.bossNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::BossNameText);
        menu.bossHpSlider = TemplateBinding::Find<platform::ui::Slider>(root, Bind::BossHpSlider);
        menu.bossHpText = TemplateBinding::Find<platform::ui::Text>(root, Bind::BossHpText);
        menu.getGroupBossDefeatScoreBonusPanel = TemplateBinding::Find(root, Bind::GroupBonusPanel);
        menu.getGroupBossDefeatScoreBonusText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GroupBonusText);
        menu.individualRaidOwnerPanel = TemplateBinding::Find(root, Bind::OwnerPanel);
        menu.individualRaidOwnerNameText = TemplateBinding::Find<platform::ui::Text>(root, Bind::OwnerNameText);
        menu.individualRaidEscapePanel = TemplateBinding::Find(root, Bind::EscapePanel);
        menu.individualRaidEscapeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::EscapeText);
        menu.damageTabBtnObj = TemplateBinding::Find(root, Bind::DamageTab);
        menu.damageTabBtnObjUnselect = TemplateBinding::Find(root, Bind::DamageTabUnselect);
        menu.rewardTabBtnObj = TemplateBinding::Find(root, Bind::RewardTab);
        menu.rewardTabBtnObjUnselect = TemplateBinding::Find(root, Bind::RewardTabUnselect);
        menu.damageRankingTabPanel = TemplateBinding::Find(root, Bind::DamagePage);
        menu.rewardTabPanel = TemplateBinding::Find(root, Bind::RewardPage);
        menu.myRankText = TemplateBinding::Find<platform::ui::Text>(root, Bind::MyRankText);
        menu.damageRanking_totalDamageText = TemplateBinding::Find<platform::ui::Text>(root, Bind::RankingTotalDamageText);
        menu.damageRankingScrollController = RaidDamageRankingScrollController::Build(root, Bind::RankingList, Bind::RankingEmpty);
        menu.getScoreText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GetScoreText);
        menu.getPointText = TemplateBinding::Find<platform::ui::Text>(root, Bind::GetPointText);
        menu.reward_totalDamageText = TemplateBinding::Find<platform::ui::Text>(root, Bind::RewardTotalDamageText);
        menu.damageScoreText = TemplateBinding::Find<platform::ui::Text>(root, Bind::DamageScoreText);
        menu.mvpPanel = RaidPlayerInfoPanel::Build(root, Bind::MvpPanel, RaidPlayerInfoTypes::MVP);
        menu.ownerPanel = RaidPlayerInfoPanel::Build(root, Bind::OwnerRewardPanel, RaidPlayerInfoTypes::Owner);
        menu.lastAttackPanel = RaidPlayerInfoPanel::Build(root, Bind::LastAttackPanel, RaidPlayerInfoTypes::LastAttack);
        // The click handlers hold a Ref and look the menu up at each tap, so a tap without a menu
        // does nothing.
        Ref<RaidBossDetailMenu> self(&menu);
        // Each tab has a selected and an unselected face; either face picks its tab.
        for (auto [path, tab] : { std::pair { Bind::DamageTab, RankingTab }, std::pair { Bind::DamageTabUnselect, RankingTab },
                 std::pair { Bind::RewardTab, RewardTab }, std::pair { Bind::RewardTabUnselect, RewardTab } }) {
            TemplateBinding::OnClick(root, path, [self, tab] {
                if (auto* found = self.Get())
                    found->OnTabButtonTapped(tab);
            });
        }
    });
}

}
