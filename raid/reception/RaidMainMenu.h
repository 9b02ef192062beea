/*
 * Declares the raid reception screen as a set of widget handles, one shared raid response and one
 * countdown handle. The Bind paths name the widgets in the template, and each tap has its own
 * handler method. Display work is split by phase into SetLivePhase and SetOthersPhase, while
 * raidInfo is the common data member and m_countDown the only record of a running timer. Fresh
 * data is announced through a completion callback, so code that depends on it has to continue from
 * there.
 */
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data {
// A forward declaration is enough because the class is only held through a shared_ptr, which
// accepts an incomplete type; code that reads the response must include its full header.
class RaidInfoResponse;
}

namespace Brenmar::Menu {

class RaidStaminaPanel;

// The raid event's reception: title and art, the player's group and ranks,
// score and raid points; while live the BP gauge, both boss buttons with
// their countdowns and the group bonus. The first visit in the result phase
// hands out the final placings (or tells a non-participant) and confirms
// the result with the server.
class RaidMainMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RaidMainMenu";
    static constexpr char const* TemplatePath = "Menu/RaidMainMenu";
    // Each path spells out all its ancestors, so renaming or moving one template node means
    // editing the string of every node below it. GroupRaidSpawnText, for instance, repeats the
    // names of RaidView, GroupRaidSpawnPanel and GroupRaidSpawnView.
    struct Bind {
        static constexpr std::string_view NoEntryView = "NoEntryView";
        static constexpr std::string_view NoEntryCloseButton = "NoEntryView/NoEntryCloseButton";
        static constexpr std::string_view RaidView = "RaidView";
        static constexpr std::string_view TitleImage = "RaidView/TitleImage";
        static constexpr std::string_view StandingPoseImage = "RaidView/StandingPoseImage";
        static constexpr std::string_view RaidEndDateText = "RaidView/RaidEndDateText";
        static constexpr std::string_view InfoButton = "RaidView/InfoButton";
        static constexpr std::string_view RaidHelpListButton = "RaidView/RaidHelpListButton";
        static constexpr std::string_view RaidHistoryListButton = "RaidView/RaidHistoryListButton";
        static constexpr std::string_view StaminaRoot = "RaidView/StaminaRoot";
        static constexpr std::string_view GroupRaidButton = "RaidView/GroupRaidButton";
        static constexpr std::string_view GroupRaidSpawnPanel = "RaidView/GroupRaidSpawnPanel";
        static constexpr std::string_view GroupRaidSpawnView = "RaidView/GroupRaidSpawnPanel/GroupRaidSpawnView";
        static constexpr std::string_view GroupRaidSpawnText = "RaidView/GroupRaidSpawnPanel/GroupRaidSpawnView/GroupRaidSpawnText";
        static constexpr std::string_view GroupRaidSpawnReadyView = "RaidView/GroupRaidSpawnPanel/GroupRaidSpawnReadyView";
        static constexpr std::string_view IndividualRaidButton = "RaidView/IndividualRaidButton";
        static constexpr std::string_view IndividualRaidDeactiveButton = "RaidView/IndividualRaidDeactiveButton";
        static constexpr std::string_view IndividualRaidEscapePanel = "RaidView/IndividualRaidEscapePanel";
        static constexpr std::string_view IndividualRaidEscapeText = "RaidView/IndividualRaidEscapePanel/IndividualRaidEscapeText";
        static constexpr std::string_view GroupRaidScoreBonusButton = "RaidView/GroupRaidScoreBonusButton";
        static constexpr std::string_view GroupRankScoreBonusPanel = "RaidView/GroupRankScoreBonusPanel";
        static constexpr std::string_view GroupRankScoreBonusText = "RaidView/GroupRankScoreBonusPanel/GroupRankScoreBonusText";
        static constexpr std::string_view GroupNameText = "RaidView/GroupNameText";
        static constexpr std::string_view GroupRankText = "RaidView/GroupRankText";
        static constexpr std::string_view MyRankText = "RaidView/MyRankText";
        static constexpr std::string_view MyScoreText = "RaidView/MyScoreText";
        static constexpr std::string_view MyPointText = "RaidView/MyPointText";
        static constexpr std::string_view RankingButton = "RaidView/RankingButton";
        static constexpr std::string_view RaidShopButton = "RaidView/RaidShopButton";
        static constexpr std::string_view ResutlMessagePanel = "RaidView/ResutlMessagePanel";
        // The element count is deduced from the list, but nothing ties the list to the constants
        // above: a new path joins it only when it is added here by hand.
        static constexpr std::array All { NoEntryView, NoEntryCloseButton, RaidView, TitleImage, StandingPoseImage, RaidEndDateText, InfoButton,
            RaidHelpListButton, RaidHistoryListButton, StaminaRoot, GroupRaidButton, GroupRaidSpawnPanel, GroupRaidSpawnView, GroupRaidSpawnText,
            GroupRaidSpawnReadyView, IndividualRaidButton, IndividualRaidDeactiveButton, IndividualRaidEscapePanel, IndividualRaidEscapeText,
            GroupRaidScoreBonusButton, GroupRankScoreBonusPanel, GroupRankScoreBonusText, GroupNameText, GroupRankText, MyRankText, MyScoreText,
            MyPointText, RankingButton, RaidShopButton, ResutlMessagePanel };
    };
    static constexpr float CountDownSeconds = 1.0f;
    // Player-facing Japanese captions: this one reads "go to the treasure chest", the next one
    // "close".
    static constexpr std::string_view PopTipsMoveButton = "宝箱へ移動";
    static constexpr std::string_view CloseButtonText = "閉じる";

    // The return type is written with its full namespace because inside this class the plain name
    // MenuInfo means this function, not the template.
    static Brenmar::Menu::MenuInfo<RaidMainMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidMainMenu>(true); }
    // The callback defaults to an empty std::function, and calling an empty one throws, so it has
    // to be tested before use.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // None of the references below is given a target here; each has to be bound to its node before
    // it is of any use.
    platform::engine::Ref<platform::engine::SceneObject> contents;
    platform::engine::Ref<platform::engine::SceneObject> noEntryView;
    platform::engine::Ref<platform::engine::SceneObject> raidView;
    platform::engine::Ref<platform::ui::Button> noEntryCloseButton;
    platform::engine::Ref<platform::ui::Image> standingPoseImage;
    platform::engine::Ref<platform::ui::Image> titleImage;
    platform::engine::Ref<platform::ui::Text> raidEndDateText;
    platform::engine::Ref<platform::ui::Button> raidHelpListButton;
    platform::engine::Ref<platform::ui::Button> infoButton;
    platform::engine::Ref<platform::ui::Button> raidHistoryListButton;
    // The history button's anchored position in the live phase and in the others.
    platform::engine::Vector2 histroyButtonLivePosition { 380.0f, -520.0f };
    // Only y differs from the live position: -120 against -520 moves the button by 400 units
    // vertically and leaves x at 380.
    platform::engine::Vector2 histroyButtonOthersPosition { 380.0f, -120.0f };
    platform::engine::Ref<RaidStaminaPanel> raidStaminaPanelController;
    platform::engine::Ref<platform::ui::Button> groupRaidButton;
    platform::engine::Ref<platform::engine::SceneObject> groupRaidSpawnPanel;
    // This view and the ready view are siblings under groupRaidSpawnPanel, while
    // groupRaidSpawnText lies inside this one only. Text written there therefore belongs to the
    // waiting display and is no part of the ready view.
    platform::engine::Ref<platform::engine::SceneObject> groupRaidSpawnView;
    platform::engine::Ref<platform::engine::SceneObject> groupRaidSpawnReadyView;
    platform::engine::Ref<platform::ui::Text> groupRaidSpawnText;
    platform::engine::Ref<platform::ui::Button> individualRaidButton;
    // A second widget beside individualRaidButton, not a state of it, with its own tap handler; a
    // change to the behaviour of one leaves the other as it was.
    platform::engine::Ref<platform::ui::Button> individualRaidDeactiveButton;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidEscapePanel;
    platform::engine::Ref<platform::ui::Text> individualRaidEscapeText;
    platform::engine::Ref<platform::ui::Button> groupRaidScoreBonusButton;
    platform::engine::Ref<platform::engine::SceneObject> groupRankScoreBonusPanel;
    platform::engine::Ref<platform::ui::Text> groupRankScoreBonusText;
    platform::engine::Ref<platform::ui::Text> groupNameText;
    platform::engine::Ref<platform::ui::Text> groupRankText;
    platform::engine::Ref<platform::ui::Text> myRankText;
    platform::engine::Ref<platform::ui::Text> myScoreText;
    platform::engine::Ref<platform::ui::Text> myPointText;
    platform::engine::Ref<platform::ui::Button> rankingButton;
    platform::engine::Ref<platform::ui::Button> raidShopButton;
    platform::engine::Ref<platform::engine::SceneObject> resutlMessagePanel;
    // The art's tint in the result phase: 80/255 grey.
    platform::engine::Color grayoutColor { 80.0f / 255.0f, 80.0f / 255.0f, 80.0f / 255.0f, 1.0f };
    // Shared ownership lets another holder, such as the reward dialog's data object, keep the same
    // response alive without copying it. It is null until a response is assigned.
    std::shared_ptr<Data::RaidInfoResponse> raidInfo;

    void OnLoaded() override;
    // Unlike the other two lifecycle overrides this one returns a Routine, which makes it the
    // place for preparation that has to wait.
    platform::engine::Routine OnPrepare() override;
    void OnEnterEnd() override;
    std::string BgmAssetId() const override { return "Audio_Bgm_Home"; }

    // Completion is reported through the callback, not a return value. A caller that needs nothing
    // afterwards can leave it out, so an empty one has to be accepted.
    void OnUpdateRaidInfo(std::function<void()> onCompleted = {});
    void ShowNoEntryView();
    void ShowRaidView();
    void OnGroupRaidButtonTapped();
    void OnIndividualRaidButtonTapped();
    void OnIndividualRaidDeactiveButtonTapped();
    void OnRaidHelpListButtonTapped();
    void OnRaidHistoryListButtonTapped();
    void OnRankingButtonTapped();
    void OnRaidShopButtonTapped();
    void OnInfoButtonTapped();
    void OnGroupRaidScoreBonusButtonTapped();
    void OnRequestRaidResultConfirm();
    // Asks about the routine itself and keeps no separate flag, so a countdown that ended by its
    // own accord also reads as not running, with no reset needed.
    bool IsCountDownRunning() const { return IsRoutineRunning(m_countDown); }

    void SetUI(bool isInitialize);
    void SetRankingScore();

private:
    void SetRaidImage();
    void SetRaidPoint();
    void SetLivePhase();
    // Phases are split in two only, live and all others, which is why the history button has just
    // two positions.
    void SetOthersPhase();
    void SetEndDate(bool live);
    void StopCountDown();
    void PlaceHistoryButton(platform::engine::Vector2 position);
    // False once no countdown runs any more: the timer stops.
    bool WorkingCountDown();
    // Serves both kinds of boss: the id is 64 bits wide and must not be narrowed on the way, and
    // the flag tells whether it belongs to a group raid.
    void OpenRaidBoss(std::int64_t raidBossUniqueId, bool isGroupRaid);
    void OpenResultRoad();

    // There is room for one countdown. Starting a second without stopping the first would
    // overwrite the handle, and IsCountDownRunning could no longer see the first.
    platform::engine::RoutineHandle m_countDown;
};

}
