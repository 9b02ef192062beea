/*
 * Declares the report screen together with the template paths it binds and the state it keeps
 * between visits. StartMenu stores which boss to show, OnPrepare fetches it into raidBossInfo, and
 * SetTab and SetUI turn that state into what the bound parts display. The part references are
 * filled once by RegisterScene and must be bound before the first answer is drawn. TabIndex and
 * ScrollPosition belong to the menu, not to the loaded data, so a reload does not reset them.
 */
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "raid/boss/RaidBossDetailParts.h"
#include "ui/MenuBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Data {
// A forward declaration is enough for the shared pointer below; code that reads the boss has to
// include the full header.
class RaidBossInfoResponse;
}

namespace Brenmar::Menu {

// The fight report of one raid boss, running or finished: icon with a win or
// lose mark, name and HP, the owner and escape countdown of an own boss or
// the group's defeat bonus, and two tabs: the damage ranking with the
// player's own place, and what the player earned with the MVP, owner and
// last-attack players. Every entry reloads the boss; the tab and the list
// position stay from the last visit.
class RaidBossDetailMenu : public MenuBase {
public:
    // The name under which RegisterScene registers the scene.
    static constexpr char const* ClassName = "RaidBossDetailMenu";
    static constexpr char const* TemplatePath = "Menu/RaidBossDetailMenu";
    // Paths from the template's root to its parts. A rename in the template has to be repeated
    // here, or the lookup in RegisterScene no longer matches. Everything else sits below Contents,
    // so hiding that one object hides the whole report.
    struct Bind {
        static constexpr std::string_view Contents = "Contents";
        static constexpr std::string_view EnemyIconImage = "Contents/EnemyIcon";
        static constexpr std::string_view WinImage = "Contents/WinImage";
        static constexpr std::string_view LoseImage = "Contents/LoseImage";
        static constexpr std::string_view BossNameText = "Contents/BossNameText";
        static constexpr std::string_view BossHpSlider = "Contents/BossHpSlider";
        static constexpr std::string_view BossHpText = "Contents/BossHpText";
        static constexpr std::string_view GroupBonusPanel = "Contents/GroupBonusPanel";
        // The text is a child of its panel and disappears with it, so SetGroupRaid can write it
        // regardless of the bonus.
        static constexpr std::string_view GroupBonusText = "Contents/GroupBonusPanel/Text";
        static constexpr std::string_view OwnerPanel = "Contents/OwnerPanel";
        static constexpr std::string_view OwnerNameText = "Contents/OwnerPanel/Text";
        static constexpr std::string_view EscapePanel = "Contents/EscapePanel";
        static constexpr std::string_view EscapeText = "Contents/EscapePanel/Text";
        static constexpr std::string_view DamageTab = "Contents/Tabs/DamageTab";
        static constexpr std::string_view DamageTabUnselect = "Contents/Tabs/DamageTabUnselect";
        static constexpr std::string_view RewardTab = "Contents/Tabs/RewardTab";
        static constexpr std::string_view RewardTabUnselect = "Contents/Tabs/RewardTabUnselect";
        static constexpr std::string_view DamagePage = "Contents/DamagePage";
        static constexpr std::string_view MyRankText = "Contents/DamagePage/MyRankText";
        static constexpr std::string_view RankingTotalDamageText = "Contents/DamagePage/TotalDamageText";
        static constexpr std::string_view RankingList = "Contents/DamagePage/ScrollView";
        // A sibling of the list, not a child, so it can show while the list itself is hidden.
        static constexpr std::string_view RankingEmpty = "Contents/DamagePage/EmptyView";
        static constexpr std::string_view RewardPage = "Contents/RewardPage";
        static constexpr std::string_view GetScoreText = "Contents/RewardPage/GetScoreText";
        static constexpr std::string_view GetPointText = "Contents/RewardPage/GetPointText";
        static constexpr std::string_view RewardTotalDamageText = "Contents/RewardPage/TotalDamageText";
        static constexpr std::string_view DamageScoreText = "Contents/RewardPage/DamageScoreText";
        static constexpr std::string_view MvpPanel = "Contents/RewardPage/MvpPanel";
        static constexpr std::string_view OwnerRewardPanel = "Contents/RewardPage/OwnerPanel";
        static constexpr std::string_view LastAttackPanel = "Contents/RewardPage/LastAttackPanel";
        // The paths above, each once. The array's size follows from the entries, but a new path
        // has to be added by hand.
        static constexpr std::array All { Contents, EnemyIconImage, WinImage, LoseImage, BossNameText, BossHpSlider, BossHpText, GroupBonusPanel,
            GroupBonusText, OwnerPanel, OwnerNameText, EscapePanel, EscapeText, DamageTab, DamageTabUnselect, RewardTab, RewardTabUnselect, DamagePage,
            MyRankText, RankingTotalDamageText, RankingList, RankingEmpty, RewardPage, GetScoreText, GetPointText, RewardTotalDamageText,
            DamageScoreText, MvpPanel, OwnerRewardPanel, LastAttackPanel };
    };
    static constexpr char const* ScreenTitle = "戦闘詳細";
    // Ends in a colon and a space because the number is appended directly.
    static constexpr char const* TotalDamageLabel = "総与ダメージ : ";
    // The pause between two updates of the escape time, which is shown in whole seconds.
    static constexpr float CountDownSeconds = 1.0f;
    // Tab numbers start at 1, and OnTabButtonTapped relies on the reward tab being 2 for its
    // comparison.
    static constexpr std::int32_t RankingTab = 1;
    static constexpr std::int32_t RewardTab = 2;

    static Brenmar::Menu::MenuInfo<RaidBossDetailMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidBossDetailMenu>(false); }
    // An empty onLoaded is allowed and skipped. Without a backMenu, BackMenuName gives an empty
    // string.
    static void StartMenu(std::int64_t raidBossUniqueId, std::optional<std::string> backMenu, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // "{0}位", or "- 位" without a place.
    static std::string MyRankText(std::int32_t rank);

    // Read by OnPrepare at each entry, so it has to stay valid as long as the menu can be returned
    // to.
    std::int64_t RaidBossUniqueId { 0 };
    // Holds RankingTab or RewardTab; with another value SetTab would show neither page.
    std::int32_t TabIndex { RankingTab };
    // A share of the scrollable length, not a distance: 0 is the start and 0.5 is half-way.
    // Written on leaving and used when the rows are next set.
    float ScrollPosition { 0.0f };
    std::optional<std::string> backMenuName;
    // Null until the first good answer, which SetUI shows as hidden contents. A failed reload
    // leaves the former boss in place.
    std::shared_ptr<Data::RaidBossInfoResponse> raidBossInfo;

    platform::engine::Ref<platform::engine::SceneObject> goDetailContents;
    platform::engine::Ref<platform::ui::Image> enemyIconImage;
    platform::engine::Ref<platform::engine::SceneObject> winImage;
    platform::engine::Ref<platform::engine::SceneObject> loseImage;
    platform::engine::Ref<platform::ui::Text> bossNameText;
    // Its range is set to 0 to 1 in SetUI, so it takes a fraction of the maximum HP.
    platform::engine::Ref<platform::ui::Slider> bossHpSlider;
    platform::engine::Ref<platform::ui::Text> bossHpText;
    platform::engine::Ref<platform::engine::SceneObject> getGroupBossDefeatScoreBonusPanel;
    platform::engine::Ref<platform::ui::Text> getGroupBossDefeatScoreBonusText;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidOwnerPanel;
    platform::engine::Ref<platform::ui::Text> individualRaidOwnerNameText;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidEscapePanel;
    platform::engine::Ref<platform::ui::Text> individualRaidEscapeText;
    // The two faces of each tab button, of which SetTab shows one.
    platform::engine::Ref<platform::engine::SceneObject> damageTabBtnObj;
    platform::engine::Ref<platform::engine::SceneObject> damageTabBtnObjUnselect;
    platform::engine::Ref<platform::engine::SceneObject> rewardTabBtnObj;
    platform::engine::Ref<platform::engine::SceneObject> rewardTabBtnObjUnselect;
    platform::engine::Ref<platform::engine::SceneObject> damageRankingTabPanel;
    platform::engine::Ref<platform::engine::SceneObject> rewardTabPanel;
    platform::engine::Ref<platform::ui::Text> myRankText;
    platform::engine::Ref<platform::ui::Text> damageRanking_totalDamageText;
    // Takes the rows and gives back the scroll position that OnLeaveStart saves.
    platform::engine::Ref<RaidDamageRankingScrollController> damageRankingScrollController;
    platform::engine::Ref<platform::ui::Text> getScoreText;
    platform::engine::Ref<platform::ui::Text> getPointText;
    platform::engine::Ref<RaidPlayerInfoPanel> mvpPanel;
    // Used for an own boss only; SetRewardPanel hides it for a group boss.
    platform::engine::Ref<RaidPlayerInfoPanel> ownerPanel;
    platform::engine::Ref<RaidPlayerInfoPanel> lastAttackPanel;
    // Shows the same total as the ranking tab's text, but without the label.
    platform::engine::Ref<platform::ui::Text> reward_totalDamageText;
    platform::engine::Ref<platform::ui::Text> damageScoreText;

    void OnLeaveStart() override;
    platform::engine::Routine OnPrepare() override;
    std::string ScreenName() const override { return ScreenTitle; }
    std::string BackMenuName() const override { return backMenuName.value_or(std::string()); }

    // Takes whatever index a button sends and stores a valid tab before redrawing.
    void OnTabButtonTapped(std::int32_t index);
    void SetTab();
    // May be called without data; it then hides the contents and stops the countdown.
    void SetUI();
    // Tells from the handle alone, which StopCountDown clears, so it turns false as soon as the
    // countdown is stopped.
    bool IsCountDownRunning() const { return IsRoutineRunning(m_countDown); }

private:
    // These helpers expect raidBossInfo to be set; SetUI checks it for them.
    void SetBossHp();
    void SetEnmeyIcon();
    void SetGroupRaid();
    void SetIndividualRaid();
    void SetDamageRankingPanel();
    void SetRewardPanel();
    // Unlike the Set helpers it checks raidBossInfo itself, because it runs from the timer and not
    // from SetUI.
    void WorkingCountDown();
    void StopCountDown();

    // The one running countdown. StopCountDown has to come before a new routine is stored here.
    platform::engine::RoutineHandle m_countDown;
};

}
