/*
 * Declares the score breakdown dialog and the values it draws. The data object is built first, for
 * a server answer through FromScoreRank, and handed to Open; OnOpen passes its values to the bound
 * parts. Bind names where those parts sit in the template, and m_run with m_animating tracks the
 * animation that holds closing back.
 */
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Routine.h"
#include "screens/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Brenmar::Net {
// Taken by reference only, so the declaration is enough here and users of the dialog don't pull in
// the network header.
class ScoreRankInfo;
}

namespace Brenmar::Menu {

// Needed as a template argument of the dialog's base before its definition below.
class BattleScoreResultDialogData;
class ResultUIParts;

// How the server scored a ranked quest: combo, critical kills and times
// attacked with their scores, the total in digit images, then the rank
// stamp. Closing stays off until the stamp has landed.
//
// Opening it (the battle, when the result dialog's IsShowScoreDialog holds):
//
//     BattleScoreResultDialog::Open(BattleScoreResultDialogData::FromScoreRank(*response.ScoreRankResult()),
//         false, {}, {}, [](BattleScoreResultDialog*) { ...unload... });
class BattleScoreResultDialog : public DialogBase<BattleScoreResultDialog, BattleScoreResultDialogData> {
public:
    // RegisterScene registers the scene under this name.
    static constexpr char const* ClassName = "BattleScoreResultDialog";
    static constexpr char const* TemplatePath = "Menu/BattleScoreResultDialog";
    // Paths are relative to the dialog's panel, one slash per child step. A renamed template
    // object needs the same change here, or its lookup finds nothing.
    struct Bind {
        static constexpr std::string_view Combo = "Combo";
        static constexpr std::string_view ComboCount = "Combo/TextCount";
        static constexpr std::string_view ComboScore = "Combo/TextScore";
        static constexpr std::string_view Critical = "Critical";
        static constexpr std::string_view CriticalCount = "Critical/TextCount";
        static constexpr std::string_view CriticalScore = "Critical/TextScore";
        static constexpr std::string_view Damage = "Damage";
        static constexpr std::string_view DamageCount = "Damage/TextCount";
        static constexpr std::string_view DamageScore = "Damage/TextScore";
        static constexpr std::string_view ScoreNum = "ScoreNum";
        // The digit images, the ones first: Digits/Num0 … Digits/Num5.
        static constexpr std::string_view Digits = "ScoreNum/Digits";
        // A child of Digits, so binding skips it by the name Comma while it collects the digit
        // images; that check has its own literal.
        static constexpr std::string_view Comma = "ScoreNum/Digits/Comma";
        // Hidden images holding the ten digit sprites, 0 first.
        static constexpr std::string_view SpriteNum = "ScoreNum/SpriteNum";
        static constexpr std::string_view RankStamp = "RankStamp";
        static constexpr std::string_view StampImage = "RankStamp/ImageStamp";
        // Hidden images holding the stamp sprites, rank 1 first.
        static constexpr std::string_view SpriteRankStamp = "RankStamp/SpriteRankStamp";
        static constexpr std::string_view VfxRankS = "RankStamp/VfxRankS";
        static constexpr std::string_view SeStamp = "RankStamp/SeStamp";
        static constexpr std::string_view SeStampS = "RankStamp/SeStampS";
        static constexpr std::string_view SeStampEffect = "RankStamp/SeStampEffect";
        static constexpr std::string_view ButtonClose = "ButtonClose";
        // Kept by hand: a path added above has to be added here too.
        static constexpr std::array All { Combo, ComboCount, ComboScore, Critical, CriticalCount, CriticalScore, Damage, DamageCount,
            DamageScore, ScoreNum, Digits, Comma, SpriteNum, RankStamp, StampImage, SpriteRankStamp, VfxRankS, SeStamp, SeStampS,
            SeStampEffect, ButtonClose };
    };
    // The total is drawn in this many digits at most.
    static constexpr std::int32_t MaxScore = 999999;

    BattleScoreResultDialog();
    ~BattleScoreResultDialog() override;

    void OnOpen() override;
    void OnOpened() override;

    // Pointers into m_parts, owned by the dialog, in playing order.
    std::vector<ResultUIParts*> AnimatedParts() const;
    // Also false before OnOpened, so it means finished only once the dialog has opened.
    bool IsAnimating() const { return m_animating; }

    static void RegisterScene(platform::engine::Engine& engine);

    // The dialog's parts, bound from its template.
    struct Parts;
    // Const, yet the parts can be changed through it: constness of the unique_ptr doesn't reach
    // what it points to.
    Parts& GetParts() const { return *m_parts; }

private:
    std::unique_ptr<Parts> m_parts;
    platform::engine::RoutineHandle m_run;
    bool m_animating { false };
};

// Values are set once by the constructor and have no setters. Nothing is clamped here; a score
// beyond MaxScore arrives unchanged.
class BattleScoreResultDialogData : public DialogDataBase {
public:
    // Eight integers in a row, so the compiler won't notice swapped ones: count before score for
    // each line, then total and rank.
    BattleScoreResultDialogData(std::int32_t comboCount, std::int32_t comboScore, std::int32_t criticalCount, std::int32_t criticalScore,
        std::int32_t damageCount, std::int32_t damageScore, std::int32_t score, std::int32_t rank)
        : m_comboCount(comboCount)
        , m_comboScore(comboScore)
        , m_criticalCount(criticalCount)
        , m_criticalScore(criticalScore)
        , m_damageCount(damageCount)
        , m_damageScore(damageScore)
        , m_score(score)
        , m_rank(rank)
    {
    }

    // From the quest-end answer's score ranking.
    static std::shared_ptr<BattleScoreResultDialogData> FromScoreRank(Net::ScoreRankInfo const& scoreRank);

    std::int32_t ComboCount() const { return m_comboCount; }
    std::int32_t ComboScore() const { return m_comboScore; }
    std::int32_t CriticalCount() const { return m_criticalCount; }
    std::int32_t CriticalScore() const { return m_criticalScore; }
    std::int32_t DamageCount() const { return m_damageCount; }
    std::int32_t DamageScore() const { return m_damageScore; }
    std::int32_t Score() const { return m_score; }
    std::int32_t Rank() const { return m_rank; }

private:
    std::int32_t m_comboCount;
    std::int32_t m_comboScore;
    std::int32_t m_criticalCount;
    std::int32_t m_criticalScore;
    std::int32_t m_damageCount;
    std::int32_t m_damageScore;
    std::int32_t m_score;
    // Counted from 1 as the best; the tests expect the None stamp for 0 and 7.
    std::int32_t m_rank;
};

}
