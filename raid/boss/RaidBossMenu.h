/*
 * Declares the screen for a single raid boss, group or own, and the state it keeps while the
 * player moves between dialogs, battle and other screens. StartMenu takes the boss's id and kind,
 * and the server's answer is kept in raidBossInfo, the record that the name, gauge, buttons and
 * countdown depend on. An attack passes its BP through ShowRaidQuestInfoDialog to
 * OnQuestStartRequest. When the player leaves that dialog for another screen, the BP stays in
 * useRaidStamina and IsRaidQuestInfoDialog is raised, so that OnEnterEnd can open the dialog
 * again. The boss model loads separately, and its result may come back after a newer load was
 * asked for.
 */
#pragma once

#include "data/Forward.h"
#include "platform/assets/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class RaidBossInfoResponse;
}

namespace Brenmar::Menu {

class RaidStaminaPanel;

// One raid boss: its name, HP and model, the BP gauge, the normal and the
// all-BP attack, and for an own boss the escape countdown and the help
// request. An attack goes through the quest start dialog into the battle;
// back from it the boss is loaded again and a finished one is reported.
class RaidBossMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RaidBossMenu";
    static constexpr char const* TemplatePath = "Menu/RaidBossMenu";
    // Paths of the parts inside the template. A nested part repeats its parent's path, so renaming
    // EscapePanel in the template, for example, means changing EscapeText here as well.
    struct Bind {
        static constexpr std::string_view Contents = "Contents";
        static constexpr std::string_view EnemyModelRenderer = "Contents/EnemyModelRenderer";
        static constexpr std::string_view EnemyModelRoot = "Contents/EnemyModelRoot";
        static constexpr std::string_view BossNameText = "Contents/BossNameText";
        static constexpr std::string_view BossHpText = "Contents/BossHpText";
        static constexpr std::string_view BossHpSlider = "Contents/BossHpSlider";
        static constexpr std::string_view GroupBonusPanel = "Contents/GroupBonusPanel";
        static constexpr std::string_view GroupBonusText = "Contents/GroupBonusPanel/Text";
        static constexpr std::string_view HelpButton = "Contents/HelpButton";
        static constexpr std::string_view HelpDeactiveButton = "Contents/HelpDeactiveButton";
        static constexpr std::string_view EscapePanel = "Contents/EscapePanel";
        static constexpr std::string_view EscapeText = "Contents/EscapePanel/Text";
        static constexpr std::string_view StaminaRoot = "Contents/StaminaRoot";
        static constexpr std::string_view NormalAttackButton = "Contents/NormalAttackButton";
        static constexpr std::string_view HardAttackButton = "Contents/HardAttackButton";
        static constexpr std::string_view HardAttackRateText = "Contents/HardAttackButton/RateText";
        static constexpr std::string_view HardAttackBPText = "Contents/HardAttackButton/BPText";
        static constexpr std::string_view HardAttackDeactiveButton = "Contents/HardAttackDeactiveButton";
        static constexpr std::string_view BossDetailButton = "Contents/BossDetailButton";
        // Kept by hand: a path added above is not part of this list until it is named here too.
        // The array's size follows from the entries.
        static constexpr std::array All { Contents, EnemyModelRenderer, EnemyModelRoot, BossNameText, BossHpText, BossHpSlider, GroupBonusPanel,
            GroupBonusText, HelpButton, HelpDeactiveButton, EscapePanel, EscapeText, StaminaRoot, NormalAttackButton, HardAttackButton,
            HardAttackRateText, HardAttackBPText, HardAttackDeactiveButton, BossDetailButton };
    };
    static constexpr char const* GroupScreenName = "迎撃";
    static constexpr char const* IndividualScreenName = "討伐";
    static constexpr char const* DetailButtonLabel = "戦闘詳細";
    static constexpr char const* BackButtonLabel = "戻る";
    static constexpr char const* BackHomeButtonLabel = "受付画面へ";
    static constexpr float ModelFadeSeconds = 0.2f;
    static constexpr float CountDownSeconds = 1.0f;
    // Help needs more than ten minutes before the escape.
    static constexpr std::int32_t HelpRequestLimitSeconds = 600;

    static Brenmar::Menu::MenuInfo<RaidBossMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidBossMenu>(false); }
    static void StartMenu(std::int64_t raidBossUniqueId, bool isGroup, std::optional<std::string> backMenu, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // "攻撃力" + BP + "倍" and "消費BP:" + BP, "-" for the BP at 1 or less.
    static std::string HardAttackRateText(std::int32_t bp);
    static std::string HardAttackBPText(std::int32_t bp);

    std::int64_t RaidBossUniqueId { 0 };
    bool IsGroupRaid { false };
    std::string screenName;
    std::optional<std::string> backMenuName;
    // The running clock is read from this record, so its remaining seconds fall while the screen
    // is open. An accepted help request marks it as asked, and the reload after a battle brings
    // the new status.
    std::shared_ptr<Data::RaidBossInfoResponse> raidBossInfo;
    std::string loadModelAssetId;
    // Raised when the quest start dialog is left for a detour, such as a unit's detail screen.
    // OnEnterEnd lowers it again when it reopens the dialog, so one detour leads to one reopening.
    bool IsRaidQuestInfoDialog { false };
    // The BP of the attack in progress, kept for the reopened dialog. A stored 0 comes back as an
    // attack of 1 BP.
    std::int32_t useRaidStamina { 0 };

    platform::engine::Ref<platform::engine::SceneObject> goBossContents;
    platform::engine::Ref<platform::engine::SceneObject> goEnemyModelRoot;
    platform::engine::Ref<platform::ui::RawImage> rawImageEnemyModelRenderer;
    platform::engine::Ref<platform::ui::Text> bossNameText;
    platform::engine::Ref<platform::ui::Text> bossHpText;
    platform::engine::Ref<platform::ui::Slider> bossHpSlider;
    platform::engine::Ref<platform::engine::SceneObject> getGroupBossDefeatScoreBonusPanel;
    platform::engine::Ref<platform::ui::Text> getGroupBossDefeatScoreBonusText;
    platform::engine::Ref<platform::ui::Button> individualRaidHelpButton;
    // A button of its own and not just a grey picture: it stays touchable so that a tap can
    // explain why help is refused.
    platform::engine::Ref<platform::ui::Button> individualRaidHelpDeactiveButton;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidEscapePanel;
    platform::engine::Ref<platform::ui::Text> individualRaidEscapeText;
    platform::engine::Ref<RaidStaminaPanel> raidStaminaPanelController;
    platform::engine::Ref<platform::ui::Button> normalAttackButton;
    platform::engine::Ref<platform::ui::Button> hardAttackButton;
    // Lies over the hard attack button while a live boss meets fewer than 2 BP. Its tap leads to
    // the BP recovery dialog.
    platform::engine::Ref<platform::ui::Button> hardAttackDeactiveButton;
    platform::engine::Ref<platform::ui::Text> hardAttackRateText;
    platform::engine::Ref<platform::ui::Text> hardAttackBPText;
    platform::engine::Ref<platform::ui::Button> raidBossDetailButton;

    void OnLoaded() override;
    void OnEnterEnd() override;
    void OnLeaveStart() override;
    platform::engine::Routine OnPrepare() override;
    // Loads the boss again, but leaves telling the player about a finished one to OnEnterEnd,
    // which has to run afterwards.
    platform::engine::Routine OnAfterBattlePrepare(UnloadBattleParam const& param) override;
    std::string ScreenName() const override { return screenName; }
    // An empty string stands for no back menu, so a caller cannot tell a missing name from an
    // empty one.
    std::string BackMenuName() const override { return backMenuName.value_or(std::string()); }
    std::string BgmAssetId() const override { return "Audio_Bgm_Home"; }

    void SetUI();
    void SetAttackButton();
    void OnNormalAttackButtonTapped();
    void OnHardAttackButtonTapped();
    void OnHardAttackDeactiveButtonTapped();
    void OnRaidBossDetailButtonTapped();
    void OnRequestRaidHelpRequest();
    void OnRaidHelpDeactiveButtonTapped();
    void ShowRaidQuestInfoDialog(std::int32_t raidStamina);
    void OnQuestStartRequest(std::shared_ptr<Data::QuestChapterData> chapter, std::int32_t raidStamina);

    bool ValidationHelpRequest() const;
    // The limit itself is already too late: 601 seconds pass, 600 do not.
    static bool ValidationHelpRequestTime(std::int32_t remainSeconds) { return remainSeconds > HelpRequestLimitSeconds; }
    // Asks the routine's handle, so the result turns false once the countdown has ended by itself
    // at zero as well as after a stop.
    bool IsCountDownRunning() const { return IsRoutineRunning(m_countDown); }
    // The model placed under the root, once its load came back.
    platform::engine::SceneObject* Model() const { return m_model.Get(); }

private:
    void SetBossHp();
    void SetEnemyModel(std::shared_ptr<Data::EnemyData> enemy, float x, float y);
    // Receives the number its load was started with. With two loads on their way, the first result
    // carries an outdated number and must place nothing, or two models would stand under the root.
    void OnModelArrived(std::uint64_t load, std::string assetId, std::shared_ptr<platform::assets::ObjectTemplate const> model);
    void DestroyModel();
    void SetGroupRaid();
    void SetIndividualRaid();
    void SetIndividualRaidCountDown(std::int32_t remainSeconds);
    void SetRaidHelpButton(std::int32_t remainSeconds);
    void HideHelpButtons();
    void StopCountDown();
    void CheckRaidBossStatus();
    void ShowDisableRaidBossDialog(std::string message);
    static void ShowBackHomeMenuDialog(std::string message);
    // The refusals that have their own dialog: true when one was shown.
    bool ShowRaidResultDialog(std::int32_t resultCode, bool defeatIncluded);

    platform::engine::Ref<platform::engine::SceneObject> m_model;
    platform::engine::RoutineHandle m_countDown;
    // Loads are numbered: only the latest one's model is placed.
    std::uint64_t m_modelLoad { 0 };
};

}
