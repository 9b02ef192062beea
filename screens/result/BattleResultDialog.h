/*
 * Declares the dialog shown after a quest and the read-only data object that feeds it. A caller
 * builds the data, through its constructor or FromQuestEnd, and hands it to Open as a shared
 * pointer. The dialog keeps its template nodes in Parts, and AnimatedParts tells which of them
 * take a turn for this data. While IsAnimating holds, a touch only completes the running part;
 * after that the dialog can be left, and IsShowScoreDialog carries the decision on the breakdown
 * to the closing callback.
 */
#pragma once

#include "data/Forward.h"
#include "net/QuestEndType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "screens/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
// Named only by reference and shared_ptr below, so the full definitions stay out of this header.
class QuestEndResponse;
class TreasureBoxInfo;
}

namespace Brenmar::Menu {

// Declared ahead because the dialog's base class takes it as a template argument before its
// definition further down.
class BattleResultDialogData;
class ResultUIParts;

// The first dialog after a quest: the outcome stamp and the box won, then
// level-up, rank-up, experience, material, kills and combo, criticals, one
// part after another; a touch completes the running part. Closing stays off
// until the last part has shown.
//
// Opening it (the battle after the quest-end answer, the quest skip):
//
//     BattleResultDialog::Open(BattleResultDialogData::FromQuestEnd(...), false, {}, {},
//         [](BattleResultDialog* dialog) { if (dialog->IsShowScoreDialog) ...; });
class BattleResultDialog : public DialogBase<BattleResultDialog, BattleResultDialogData> {
public:
    static constexpr char const* ClassName = "BattleResultDialog";
    static constexpr char const* TemplatePath = "Menu/BattleResultDialog";
    // Paths are written out in full, parent first and split by slashes. Renaming a parent such as
    // Levelup therefore means changing TextBeforeLevel and TextAfterLevel too.
    struct Bind {
        static constexpr std::string_view StateRoot = "StateRoot";
        static constexpr std::string_view QuestState = "QuestState";
        static constexpr std::string_view StampClear = "QuestState/StampClear";
        static constexpr std::string_view StampClearImage = "QuestState/StampClear/Image";
        static constexpr std::string_view StampFailed = "QuestState/StampFailed";
        static constexpr std::string_view StampTimeUp = "QuestState/StampTimeUp";
        static constexpr std::string_view BoxIcon = "QuestState/StampClear/BoxIcon";
        static constexpr std::string_view NoBoxPanel = "QuestState/StampClear/NoBoxPanel";
        static constexpr std::string_view Levelup = "Levelup";
        static constexpr std::string_view TextBeforeLevel = "Levelup/TextBeforeLevel";
        static constexpr std::string_view TextAfterLevel = "Levelup/TextAfterLevel";
        static constexpr std::string_view Rankup = "Rankup";
        static constexpr std::string_view TextBeforeRank = "Rankup/TextBeforeRank";
        static constexpr std::string_view ImageBeforeRank = "Rankup/ImageBeforeRank";
        static constexpr std::string_view TextAfterRank = "Rankup/TextAfterRank";
        static constexpr std::string_view ImageAfterRank = "Rankup/ImageAfterRank";
        static constexpr std::string_view Exp = "Exp";
        static constexpr std::string_view ExpGauge = "Exp/ExpGauge";
        static constexpr std::string_view TextEarnExp = "Exp/TextEarnExp";
        static constexpr std::string_view ExpBonusUp = "Exp/BonusUp";
        static constexpr std::string_view TextTotalExp = "Exp/TextTotalExp";
        static constexpr std::string_view EnhanceMaterial = "EnhanceMaterial";
        static constexpr std::string_view TextMaterial = "EnhanceMaterial/TextMaterial";
        static constexpr std::string_view MaterialBonusUp = "EnhanceMaterial/BonusUp";
        static constexpr std::string_view TotalKillCombo = "TotalKillCombo";
        static constexpr std::string_view TextKill = "TotalKillCombo/TextKill";
        static constexpr std::string_view TextCombo = "TotalKillCombo/TextCombo";
        static constexpr std::string_view Critical = "Critical";
        static constexpr std::string_view TextCritical = "Critical/TextCritical";
        static constexpr std::string_view ButtonRoot = "ButtonRoot";
        static constexpr std::string_view ButtonClose = "ButtonRoot/ButtonClose";
        static constexpr std::string_view ButtonScore = "ButtonRoot/ButtonScore";
        // The element type and count are deduced from the list, so a new path has to be added here
        // by hand; the compiler does not notice one left out.
        static constexpr std::array All { StateRoot, QuestState, StampClear, StampClearImage, StampFailed, StampTimeUp, BoxIcon,
            NoBoxPanel, Levelup, TextBeforeLevel, TextAfterLevel, Rankup, TextBeforeRank, ImageBeforeRank, TextAfterRank,
            ImageAfterRank, Exp, ExpGauge, TextEarnExp, ExpBonusUp, TextTotalExp, EnhanceMaterial, TextMaterial, MaterialBonusUp,
            TotalKillCombo, TextKill, TextCombo, Critical, TextCritical, ButtonRoot, ButtonClose, ButtonScore };
    };
    // Played when the quest was cleared; any test of another outcome, such as a retire, expects
    // OtherVoice instead.
    static constexpr char const* ClearVoice = "Audio_Voice_Wardane_02";
    static constexpr char const* OtherVoice = "Audio_Voice_Wardane_03";

    // Whether the score breakdown should follow; read by the closing callback.
    bool IsShowScoreDialog { false };

    // Defined out of line, as is the destructor: Parts is incomplete here, and destroying the
    // unique_ptr to it needs the full type.
    BattleResultDialog();
    ~BattleResultDialog() override;

    // The score button: the breakdown follows, closed as OK.
    void OnScoreButtonTapped();

    void OnOpen() override;
    void OnOpened() override;

    // The parts in the order they show (absent ones left out), after set-up.
    std::vector<ResultUIParts*> AnimatedParts() const;
    // Turns false after the last part has run, which is also when the button root is on screen.
    // With no data there are no parts and it ends up false as well.
    bool IsAnimating() const { return m_animating; }

    static void RegisterScene(platform::engine::Engine& engine);

    // The dialog's parts, bound from its template.
    struct Parts;
    // Hands out mutable parts from a const method, since the pointer is const but not what it
    // points to. Code that touches the members must include BattleResultDialogParts.h.
    Parts& GetParts() const { return *m_parts; }

private:
    std::unique_ptr<Parts> m_parts;
    platform::engine::RoutineHandle m_run;
    bool m_animating { false };
};

// Holds plain values set once by the constructor; there are no setters, and the questions at the
// end are worked out from the stored values on each call.
class BattleResultDialogData : public DialogDataBase {
public:
    // The player's profile before the quest.
    struct BeforeUser {
        // The field order matters to callers that use braces: { 3, 2, 300 } means level 3, rank 2
        // and 300 experience in total.
        std::int32_t Level { 0 };
        std::int32_t Rank { 0 };
        std::int32_t TotalExp { 0 };
    };

    // Ten integers stand in a row, so the compiler cannot catch two that are swapped; note that
    // the combo count comes before the kill count.
    BattleResultDialogData(Net::QuestEndType questEndType, std::int32_t beforeLevel, std::int32_t afterLevel, std::int32_t beforeRank,
        std::int32_t afterRank, std::int32_t beforeTotalExp, std::int32_t earnExp, std::int32_t enhanceMaterial,
        std::int32_t comboCount, std::int32_t killCount, std::int32_t criticalCount,
        std::shared_ptr<Data::TreasureBoxInfo> treasureBoxInfo, bool isRaidBattle, bool hasScoreRank, bool isNewScore, bool isBonus);

    // The battle's road: the quest-end answer with the quest log's counts.
    // An answer without a profile keeps the before values for after (logged).
    static std::shared_ptr<BattleResultDialogData> FromQuestEnd(Net::QuestEndType questEndType, BeforeUser before,
        Data::QuestEndResponse const& response, std::int32_t comboCount, std::int32_t killCount, std::int32_t criticalCount,
        bool isRaidBattle);

    // Shares its name with the enum, so inside this class the type has to be written as
    // Net::QuestEndType.
    Net::QuestEndType QuestEndType() const { return m_questEndType; }
    std::int32_t BeforeLevel() const { return m_beforeLevel; }
    std::int32_t AfterLevel() const { return m_afterLevel; }
    std::int32_t BeforeRank() const { return m_beforeRank; }
    std::int32_t AfterRank() const { return m_afterRank; }
    std::int32_t BeforeTotalExp() const { return m_beforeTotalExp; }
    // Kept as given, so it can be negative; the dialog is what shows such a value as zero.
    std::int32_t EarnExp() const { return m_earnExp; }
    std::int32_t EnhanceMaterial() const { return m_enhanceMaterial; }
    std::int32_t ComboCount() const { return m_comboCount; }
    std::int32_t KillCount() const { return m_killCount; }
    std::int32_t CriticalCount() const { return m_criticalCount; }
    // Null when no box was won. The reference is to the member, so it lasts only as long as this
    // object.
    std::shared_ptr<Data::TreasureBoxInfo> const& TreasureBoxInfo() const { return m_treasureBoxInfo; }
    bool IsRaidBattle() const { return m_isRaidBattle; }
    bool HasScoreRank() const { return m_hasScoreRank; }
    // The constructor takes this flag independently of HasScoreRank; FromQuestEnd is what ensures
    // that it is false without a score ranking.
    bool IsNewScore() const { return m_isNewScore; }
    bool IsBonus() const { return m_isBonus; }

    bool IsClear() const { return m_questEndType == Net::QuestEndType::Clear; }
    // Strictly less, so equal levels give no level-up part, and neither does a level that went
    // down.
    bool IsLevelUp() const { return m_beforeLevel < m_afterLevel; }
    bool IsRankUp() const { return m_beforeRank < m_afterRank; }

private:
    // Members are initialised in this order whatever the constructor's list says, so keep the two
    // the same.
    Net::QuestEndType m_questEndType;
    std::int32_t m_beforeLevel;
    std::int32_t m_afterLevel;
    std::int32_t m_beforeRank;
    std::int32_t m_afterRank;
    std::int32_t m_beforeTotalExp;
    std::int32_t m_earnExp;
    std::int32_t m_enhanceMaterial;
    std::int32_t m_comboCount;
    std::int32_t m_killCount;
    std::int32_t m_criticalCount;
    std::shared_ptr<Data::TreasureBoxInfo> m_treasureBoxInfo;
    bool m_isRaidBattle;
    bool m_hasScoreRank;
    bool m_isNewScore;
    bool m_isBonus;
};

}
