/*
 * Declares the raid result dialog, the read-only data it is opened with and the parts it plays.
 * The data object carries plain values, and OnOpen copies them into the parts, which own the
 * texts, stamps and gauge they write to. The parts live inside the dialog as members, and
 * uiPartses points at those taking part in the current battle. OnOpen fills that list and OnOpened
 * plays it, so the two must run in that order, after RegisterScene's builder has bound the
 * references.
 */
#pragma once

#include "net/QuestEndType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "screens/result/ResultUIParts.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
// A forward declaration is enough, as this header only takes the result by reference.
class RaidBattleResultInfo;
}

namespace Brenmar::Menu {

// What a raid battle earned, as the dialog shows it; read-only.
class BattleRaidResultDialogData : public DialogDataBase {
public:
    // Six integers of the same type stand side by side, so swapping two still compiles. The order
    // is damage, its score, bonus percent, bonus score, total score, points: for example 1234567,
    // 45678, 20, 9135, 54813, 120.
    BattleRaidResultDialogData(Net::QuestEndType questEndType, std::int32_t damage, std::int32_t damageScore, std::int32_t bonus,
        std::int32_t bonusScore, std::int32_t earnScore, std::int32_t earnPoint, float hpGaugeValue, bool isEnableBattle);

    // From the quest end's raid result and the boss's HP left of its maximum
    // (an empty gauge for a maximum of 0 or less).
    static std::shared_ptr<BattleRaidResultDialogData> FromRaidResult(
        Net::QuestEndType questEndType, Data::RaidBattleResultInfo const& result, std::int32_t bossHp, std::int32_t bossMaxHp);
    // The same with the gauge the battle already reads (its boss's HP of its maximum).
    static std::shared_ptr<BattleRaidResultDialogData> FromRaidResult(
        Net::QuestEndType questEndType, Data::RaidBattleResultInfo const& result, float hpGaugeValue);

    // The method has the same name as its return type, so inside this class the type has to be
    // written with its Net:: prefix.
    Net::QuestEndType QuestEndType() const { return m_questEndType; }
    std::int32_t Damage() const { return m_damage; }
    std::int32_t DamageScore() const { return m_damageScore; }
    std::int32_t Bonus() const { return m_bonus; }
    std::int32_t BonusScore() const { return m_bonusScore; }
    std::int32_t EarnScore() const { return m_earnScore; }
    std::int32_t EarnPoint() const { return m_earnPoint; }
    float HpGaugeValue() const { return m_hpGaugeValue; }
    bool IsEnableBattle() const { return m_isEnableBattle; }

private:
    Net::QuestEndType m_questEndType;
    std::int32_t m_damage;
    std::int32_t m_damageScore;
    // A percentage, written with "%" on screen, unlike the score next to it.
    std::int32_t m_bonus;
    std::int32_t m_bonusScore;
    // Held as the result reports it, never summed here; with a damage score of 45678 and a bonus
    // score of 9135 the result would carry 54813.
    std::int32_t m_earnScore;
    std::int32_t m_earnPoint;
    // Kept as given, even when out of range or NaN. DamageUIParts::Setup brings it into 0 to 1
    // before the slider sees it.
    float m_hpGaugeValue;
    bool m_isEnableBattle;
};

// After a raid battle: the end stamp, the damage with the boss's gauge, the
// scores and bonus, the raid points and, for a fight that was already over,
// the invalid marker, shown part by part. A touch completes the running
// part; the dialog closes only once every part is shown.
class BattleRaidResultDialog : public DialogBase<BattleRaidResultDialog, BattleRaidResultDialogData> {
public:
    using DialogData = BattleRaidResultDialogData;
    static constexpr char const* ClassName = "BattleRaidResultDialog";
    static constexpr char const* TemplatePath = "Menu/BattleRaidResultDialog";
    // Paths are searched from the dialog's panel, and a nested node needs its parents spelled out.
    // Renaming a node in the template means changing its path here and in any path that runs
    // through it.
    struct Bind {
        static constexpr std::string_view StateRoot = "StateRoot";
        static constexpr std::string_view QuestState = "StateRoot/QuestState";
        static constexpr std::string_view ClearStamp = "StateRoot/QuestState/StampClear";
        static constexpr std::string_view FailedStamp = "StateRoot/QuestState/StampFailed";
        static constexpr std::string_view TimeupStamp = "StateRoot/QuestState/StampTimeUp";
        static constexpr std::string_view Damage = "Damage";
        static constexpr std::string_view DamageCount = "Damage/TextDamageCount";
        static constexpr std::string_view HpSlider = "Damage/SliderHp";
        static constexpr std::string_view EarnScore = "EarnScore";
        static constexpr std::string_view DamageScore = "EarnScore/TextDamageScore";
        static constexpr std::string_view BonusCount = "EarnScore/TextBonusCount";
        static constexpr std::string_view BonusScore = "EarnScore/TextBonusScore";
        static constexpr std::string_view EarnScoreText = "EarnScore/TextEarnScore";
        static constexpr std::string_view EarnPoint = "EarnPoint";
        static constexpr std::string_view EarnPointCount = "EarnPoint/TextCount";
        static constexpr std::string_view InvalidBattle = "InvalidBattle";
        static constexpr std::string_view InvalidMarker = "InvalidMarker";
        static constexpr std::string_view CloseButton = "ButtonClose";
        // The array's size is deduced from the list, so a path added above joins it only when it
        // is named here as well.
        static constexpr std::array All { StateRoot, QuestState, ClearStamp, FailedStamp, TimeupStamp, Damage, DamageCount, HpSlider, EarnScore,
            DamageScore, BonusCount, BonusScore, EarnScoreText, EarnPoint, EarnPointCount, InvalidBattle, InvalidMarker, CloseButton };
    };
    // The length of one count in seconds. The score part chains four of them, so raising this to
    // 1.0 would take that part from 2 to 4 seconds.
    static constexpr float CountSeconds = 0.5f;

    // A part of the dialog: its names as the layout gives them.
    class UIPartsBase : public ResultUIParts {
    public:
        void Hide() { SetTransparent(); }
        void OnTweenSkip() { Complete(); }
    };
    // It has no PlaceShow of its own: Setup has already picked the stamp, and only the common
    // showing is left to do.
    class QuestStateUIParts final : public UIPartsBase {
    public:
        platform::engine::Ref<platform::engine::SceneObject> goClearStamp;
        platform::engine::Ref<platform::engine::SceneObject> goFailedStamp;
        platform::engine::Ref<platform::engine::SceneObject> goTimeupStamp;
        void Setup(Net::QuestEndType endType);
    };
    class DamageUIParts final : public UIPartsBase {
    public:
        platform::engine::Ref<platform::ui::Text> textDamageCount;
        platform::engine::Ref<platform::ui::Slider> sliderHp;
        // Zero until Setup stores the battle's figure; PlaceShow counts from 0 up to it.
        std::int32_t damageCount { 0 };
        void Setup(std::int32_t damage, float hpGaugeValue);

    protected:
        void PlaceShow() override;
    };
    class EarnScoreUIParts final : public UIPartsBase {
    public:
        platform::engine::Ref<platform::ui::Text> textDamageScore;
        platform::engine::Ref<platform::ui::Text> textBonusCount;
        platform::engine::Ref<platform::ui::Text> textBonusScore;
        platform::engine::Ref<platform::ui::Text> textEarnScore;
        std::int32_t damageScore { 0 };
        std::int32_t bonusCount { 0 };
        std::int32_t bonusScore { 0 };
        std::int32_t earnScore { 0 };
        // The parameters share the fields' names here; the definition gives them a trailing
        // underscore so that it can assign the fields directly.
        void Setup(std::int32_t damageScore, std::int32_t bonusCount, std::int32_t bonusScore, std::int32_t earnScore);

    protected:
        void PlaceShow() override;
    };
    class EarnPointUIParts final : public UIPartsBase {
    public:
        platform::engine::Ref<platform::ui::Text> textCount;
        std::int32_t earnCount { 0 };
        void Setup(std::int32_t earnCount);

    protected:
        void PlaceShow() override;
    };

    platform::engine::Ref<platform::engine::SceneObject> goStateRoot;
    platform::engine::Ref<platform::engine::SceneObject> goInvalidBattle;
    platform::engine::Ref<platform::engine::SceneObject> goCloseButton;
    QuestStateUIParts questStateUIParts;
    DamageUIParts damageUIParts;
    EarnScoreUIParts earnScoreUIParts;
    EarnPointUIParts earnPointUIParts;
    // Nothing in it counts or needs setting up, so the plain base class is enough.
    UIPartsBase invalidBattle;
    // The parts of this battle in showing order. The pointers lead into this same object's
    // members, so they hold only while the dialog stays where it is.
    std::vector<UIPartsBase*> uiPartses;

    // False as well when the dialog was opened without data.
    bool IsClear() const { return dialogData && dialogData->QuestEndType() == Net::QuestEndType::Clear; }
    // Whether the parts are still being shown.
    bool IsPlaying() const { return IsRoutineRunning(m_run); }

    void OnOpen() override;
    void OnOpened() override;
    // The parts one after another, then `onCompleted`.
    platform::engine::Routine PlayUIpartsAnimation(std::function<void()> onCompleted);

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // The run started by OnOpened, kept so that a new opening can stop it and IsPlaying can ask
    // about it.
    platform::engine::RoutineHandle m_run;
};

}
