#pragma once

#include "battle/BattleDiceFlow.h"
#include "battle/BattleFieldFlow.h"
#include "battle/BattleHeroFlow.h"
#include "battle/BattlePartyInfo.h"
#include "battle/BattleResultDialogs.h"
#include "battle/BattleScore.h"
#include "battle/BattleSectionFlow.h"
#include "battle/BattleSkillReceivers.h"
#include "battle/BattleState.h"
#include "battle/BattleUnitIconFlow.h"
#include "battle/PlayerSkillExecutor.h"
#include "data/master/AbilityType.h"
#include "data/master/EnemyTargetType.h"
#include "data/master/SkillType.h"
#include "battle/EnemySkillFlow.h"
#include "data/Forward.h"
#include "data/master/EnemyMotion.h"
#include "data/master/QuestType.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "net/QuestEndRequest.h"
#include "net/QuestEndType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Forward.h"
#include "screens/parts/UnloadBattleParam.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellorin {
class KeepToFadeInOut;
}
namespace platform::anim {
class Animator;
}
namespace platform::ui {
class SceneInputSwitch;
}
namespace Brenmar::Net {
class QuestStartResponse;
}
namespace Brenmar::Data {
class QuestEndResponse;
class RaidBattleResultInfo;
class TreasureBoxInfo;
}

namespace Brenmar::Battle {

class EnemyBullet;
class EnemyController;
class PlayerStats;
class SkillVfxController;

// The conductor of one quest battle, the scene singleton of the "Battle"
// scene: it takes the quest from the hand-off, loads the battle's assets,
// runs the sections with a dice roll between two, keeps the clock and the
// pause, ends the quest once, sends its log, walks the player through the
// result dialogs and hands back to the menus. Every other battle part
// reaches it through its statics.
class BattleManager : public Pellorin::SingletonSceneBehaviour<BattleManager>
    , public PlayerSkillExecutor {
public:
    static constexpr int LayerDefault = 0;
    static constexpr int LayerIgnoreRaycast = 2;
    static constexpr char const* BattleFrontArea = "BattleFrontArea";
    static constexpr char const* BattleBackArea = "BattleBackArea";
    static constexpr char const* BattleCenterArea = "BattleCenterArea";
    static constexpr float CanvasPixelPerUnit = 100.0f;

    static constexpr float FadeSeconds = 0.5f;
    static constexpr char const* CameraTriggerStart = "Start";
    static constexpr char const* CameraTriggerComplete = "Complete";
    static constexpr char const* WarningClip = "Audio_Se_Warning";
    static constexpr float ShakeSeconds = 0.1f;
    static constexpr platform::engine::Vector3 ShakeStrength { 0.1f, 0.1f, 0.0f };
    static constexpr std::int32_t ShakeVibrato = 10;
    static constexpr float ShakeRandomness = 90.0f;
    static constexpr float ShakeReturnSeconds = 0.1f;
    static constexpr char const* OutsideRaidPeriodMessage
        = "討伐期間が終了しているため、\n報酬を受け取れません。\n受付画面に移動します。";
    static constexpr char const* OutsideRaidPeriodButton = "移動";
    static constexpr char const* RaidBattleOverMessage = "このレイドボスの戦闘は既に終了しています。\nこのバトルで与えたダメージは反映されません。\nスコアとポイントは獲得されます。";
    static constexpr std::int32_t RaidBattleOverMessageSize = 38;

    struct BeforeUserInfo {
        std::int32_t Level { 0 };
        std::int32_t Rank { 0 };
        std::int32_t TotalExp { 0 };
    };

    // --- What the scene sets (its template's parts)
    platform::engine::Ref<platform::ui::Camera> mainCamera;
    platform::engine::Ref<platform::engine::SceneObject> goBgRoot;
    platform::engine::Ref<platform::ui::SceneInputSwitch> eventSystem;
    platform::engine::Ref<platform::engine::SceneObject> unitIconRoot;
    platform::engine::Ref<platform::engine::SceneObject> enemyRoot;
    platform::engine::Ref<platform::engine::SceneObject> enemyMoveTarget;
    platform::engine::Ref<platform::engine::SceneObject> enemyBackArea;
    platform::engine::Ref<platform::engine::SceneObject> enemyCenterArea;
    platform::engine::Ref<platform::engine::SceneObject> enemyFrontArea;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::engine::Ref<platform::ui::Toggle> toggleAutoBattle;
    platform::engine::Ref<platform::engine::SceneObject> goTimeCount;
    platform::engine::Ref<platform::ui::Text> textTimeCount;
    platform::engine::Ref<Pellorin::KeepToFadeInOut> warning;
    platform::engine::Ref<platform::ui::Button> buttonOption;
    std::int32_t tutorialBattleMax { 1 };
    // The battle parts still to come, each in its plain form until it lands.
    std::shared_ptr<BattleSectionFlow> sectionController { std::make_shared<BattleSectionFlow>() };
    // The scene's dice panel; without one a section's end gives no face.
    std::shared_ptr<BattleDiceFlow> diceRollInfoPanel;
    std::shared_ptr<BattleScoreFlow> battleScore { std::make_shared<BattleScore>() };
    std::shared_ptr<BattleHeroFlow> hero { std::make_shared<BattleHeroFlow>() };
    std::shared_ptr<BattleUnitIconFlow> unitIconFlow { std::make_shared<BattleUnitIconFlow>() };
    std::shared_ptr<BattleFieldFlow> field { std::make_shared<BattleFieldFlow>() };
    // Runs the skills enemies use (attacks, bullets, specials).
    std::shared_ptr<EnemySkillFlow> enemySkillFlow { std::make_shared<EnemySkillFlow>() };

    // --- Run-time fields, with their start values
    std::optional<Net::QuestEndRequest> questLog;
    platform::engine::Vector3 mainCameraRootPosition {};
    platform::engine::Ref<platform::anim::Animator> mainCameraAnimator;
    std::shared_ptr<Data::QuestChapterData> chapterData;
    std::shared_ptr<Net::QuestStartResponse const> questStartRes;
    std::vector<std::shared_ptr<Data::QuestSectionData>> sectionDatas;
    std::vector<std::shared_ptr<BattleUnitIconFlow::Icon>> unitIcons;
    // Declared by the battle's design; nothing selects an icon.
    std::shared_ptr<BattleUnitIconFlow::Icon> unitIconSelected;
    std::int32_t currentSectionIndex { 0 };
    bool isOptionDialogOpend { false };
    bool isAutoBattle { false };
    bool isQuestEnded { false };
    std::int32_t staminaBonus { 1 };
    std::int32_t remainHp { -1 };
    std::int32_t limitTime { 0 };
    float timer { 0.0f };
    float preTimer { -1.0f };
    bool isApplicationPause { false };
    std::optional<BeforeUserInfo> beforeUserInfo;
    // Declared by the battle's design; nothing fills it.
    std::vector<std::int32_t> clearSectionIdList;
    std::vector<EnemyController*> enemyList;
    // How many listed enemies have a defence window open, and a warning up:
    // kept by the enemies as either changes, so a close asks no other enemy.
    std::int32_t openWindowCount { 0 };
    std::int32_t openWarningCount { 0 };
    std::vector<EnemyBullet*> enemyBulletList;
    std::vector<std::shared_ptr<Data::DiceRollData>> diceRollDataList;
    std::vector<Battle::BattlePartyInfo> battlePartyInfos;
    Battle::BattleState BattleState { Battle::BattleState::Start };

    // --- Entry and flow
    // False when there is no battle scene to take the quest.
    static bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle);
    // Ends the quest; only the first call acts.
    static void OnQuestEnd(Net::QuestEndType type);
    // A boss died: its section ends and every live enemy dies with it.
    static void SectionClear();

    void Setup();
    void StartSection(std::function<void()> onStarted);
    void OnSectionCompleted();
    void PlayResultVfx(Net::QuestEndType endType, std::function<void()> onCompleted);
    void OnQuestEndCompleted(Net::QuestEndType endType, std::shared_ptr<Data::QuestEndResponse const> res);
    void OpenBattleRaidResultDialog(Net::QuestEndType endType, Data::RaidBattleResultInfo const& result);
    void UnloadBattleScene(Menu::UnloadBattleParam param);
    void CreateUnitIcons();
    void OpenTutorialDialog();
    void OnAutoBattleToglleChanged(bool value);

    // --- Clock, pause and field services
    void OnOptionButtonTapped();
    void OpenOptionDialog();
    static void OpenWarning();
    static void CloseWarning();
    static void OnShakeFieldCamera();
    static void AddEnemyController(EnemyController* enemy);
    static void RemoveEnemyController(EnemyController* enemy);
    static void AddEnemyBullet(EnemyBullet* bullet);
    static void RemoveEnemyBullet(EnemyBullet* bullet);
    static std::string GetEnemyStayAreaTagName(Data::EnemyAttackPattern pattern);
    static platform::engine::Vector3 GetFieldWorldPositionOnPlane(platform::engine::Vector3 screenPosition, float z);
    static void OnRecoveryUnitSkillCount(std::int32_t count);
    static void SetPauseCreateEnemy(bool isPause);

    // --- Properties
    static bool IsStateInBattle();
    static bool IsStateInResult();
    static bool IsStateDiceRoll();
    bool isCountDownBattle() const { return limitTime > 0; }
    static bool IsAutoBattle();
    static Net::QuestEndRequest* QuestLog();
    static BattleScoreFlow* Score();
    static std::vector<Battle::BattlePartyInfo> const& BattlePartyInfo();
    static std::vector<std::shared_ptr<Data::DiceRollData>> const& DiceRollDataList();
    static BattleDiceFlow* DiceRollInfoPanel();
    static std::vector<EnemyController*> const& EnemyList();
    static std::vector<EnemyBullet*> const& EnemyBulletList();
    static platform::ui::Camera* MainCamera();
    static platform::engine::SceneObject* EnemyRoot();
    static platform::engine::SceneObject* EnemyMoveTarget();
    static platform::engine::SceneObject* EnemyBackArea();
    static platform::engine::SceneObject* EnemyCenterArea();
    static platform::engine::SceneObject* EnemyFrontArea();
    static std::string CurrentChapterName();
    static std::optional<Data::QuestType> CurrentQuestType();
    static bool IsRaidBattle();
    static std::int32_t BossRemainHp();
    static float StaminaBonusRate();

    // --- Skills and abilities: which receiver takes a skill, at which rate, in which order
    // The receivers the dispatch hands each part of a skill to (the scene's hero, enemies and field).
    std::shared_ptr<BattleSkillReceivers> skillReceivers { std::make_shared<BattleSkillReceivers>() };
    // A chain of kill-count skills deeper than this is a cycle in the masters.
    static constexpr std::int32_t MaxSkillDepth = 8;
    void OnPlayerSkillExecute(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::string const& cutinImgId, bool isUnit,
        bool isAbility, bool isAutoCall, bool isPlayVfx) override;
    // The number of enemies the skill destroyed (0 unless it attacks).
    std::int32_t OnPlayerSkillByData(std::shared_ptr<Data::SkillData const> const& skill, float effectRate, std::string const& cutinImgId,
        std::int32_t mainSkillId, float rewriteTime, bool isAbility);
    void OnPlayerSkillByType(Data::SkillType type, std::int32_t mainSkillId, bool isAbility);
    void OnPlayerSkillVfx(std::shared_ptr<Data::SkillData const> const& skill, std::function<void()> onExecute);
    static platform::engine::Routine WaitVfxSkillExecute(platform::engine::Ref<SkillVfxController> vfx, std::function<void()> onExecute);
    // `enemy` is the caster, none for a chapter skill.
    static void OnEnemySkillExecute(std::shared_ptr<Data::SkillData const> const& skill, EnemyController* enemy, bool isAbility, bool isAttackedCount);
    void OnEnemySkillByData(std::shared_ptr<Data::SkillData const> const& skill, EnemyController* enemy, std::int32_t mainSkillId, bool isAbility,
        bool isAttackedCount);
    static void OnEnemySkillExecuteByType(Data::SkillType type, EnemyController* enemy, EnemyTargetType target, bool isAbility);
    void OnEnemySkillByType(Data::SkillType type, EnemyController* enemy, EnemyTargetType target, std::int32_t mainSkillId, bool isAbility);
    // Weapon, armour (when equipped), then the party in order.
    void CheckPartyAbility();
    void CheckChapterSkill();
    void OnPlayerAbilityExecute(std::shared_ptr<Data::SpecialAbilityData const> const& ability, float effectRate, std::string const& cutinImgId);
    void OnPlayerAbilityByData(std::shared_ptr<Data::SpecialAbilityData const> const& ability, float effectRate, std::string const& cutinImgId);
    void OnPlayerAbilityByType(Data::AbilityType type);
    // What the skill values read of the hero; none without one.
    static PlayerStats const* HeroStats();
    // The battle's enemies as handles, for walks during which any may die
    // (a boss's death ends the section and takes the rest along).
    static std::vector<platform::engine::Ref<EnemyController>> EnemySnapshot();
    // The hero's way to this manager's skill run: a manager gone runs nothing.
    static std::shared_ptr<PlayerSkillExecutor> SkillExecutor();

    // The quest log as it was sent; none before the end.
    Net::QuestEndRequest const* SentQuestLog() const { return m_sentLog ? &*m_sentLog : nullptr; }
    bool IsUnloading() const { return m_isUnloading; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void Load(std::shared_ptr<Data::QuestChapterData> chapter, std::string transactionId,
        std::shared_ptr<Net::QuestStartResponse const> startRes, bool autoBattle);
    void SetupAutoBattleToggle();
    void SetInputEnabled(bool enabled);
    void EndQuest(Net::QuestEndType type);
    void SendQuestLog(Net::QuestEndType type);
    void OnQuestEndAnswer(Net::QuestEndType type, std::shared_ptr<Data::QuestEndResponse const> res);
    bool OnQuestEndFailed(Net::QuestEndType type, Data::QuestEndResponse const* answer, bool isResultError);
    void OnResultDialogClosed(Net::QuestEndType type, std::shared_ptr<Data::QuestEndResponse const> res,
        std::shared_ptr<Data::TreasureBoxInfo> box, bool isShowScoreDialog);
    Data::RaidBattleResultInfo const* RaidResultOf(Data::QuestEndResponse const& res) const;
    static platform::engine::Routine ResultVfxWait(BattleManager* self, Net::QuestEndType endType, std::function<void()> onCompleted);

    std::optional<Net::QuestEndRequest> m_sentLog;
    std::int32_t m_skillDepth { 0 };
    platform::engine::RoutineHandle m_resultVfxRoutine;
    bool m_isUnloading { false };
};

}
