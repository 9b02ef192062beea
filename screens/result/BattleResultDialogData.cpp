/*
 * Fills the result dialog's data, either value by value or from a quest-end answer. FromQuestEnd
 * settles the after values and the score flags first, then passes everything to the constructor,
 * which stores it without checks or clamping.
 */
#include "screens/result/BattleResultDialog.h"

#include "data/player/QuestEndResponse.h"
#include "data/player/UserInfo.h"
#include "platform/core/Log.h"

namespace Brenmar::Menu {

BattleResultDialogData::BattleResultDialogData(Net::QuestEndType questEndType, std::int32_t beforeLevel, std::int32_t afterLevel,
    std::int32_t beforeRank, std::int32_t afterRank, std::int32_t beforeTotalExp, std::int32_t earnExp, std::int32_t enhanceMaterial,
    std::int32_t comboCount, std::int32_t killCount, std::int32_t criticalCount, std::shared_ptr<Data::TreasureBoxInfo> treasureBoxInfo,
    bool isRaidBattle, bool hasScoreRank, bool isNewScore, bool isBonus)
    : m_questEndType(questEndType)
    , m_beforeLevel(beforeLevel)
    , m_afterLevel(afterLevel)
    , m_beforeRank(beforeRank)
    , m_afterRank(afterRank)
    , m_beforeTotalExp(beforeTotalExp)
    , m_earnExp(earnExp)
    , m_enhanceMaterial(enhanceMaterial)
    , m_comboCount(comboCount)
    , m_killCount(killCount)
    , m_criticalCount(criticalCount)
    , m_treasureBoxInfo(std::move(treasureBoxInfo))
    , m_isRaidBattle(isRaidBattle)
    , m_hasScoreRank(hasScoreRank)
    , m_isNewScore(isNewScore)
    , m_isBonus(isBonus)
{
}

std::shared_ptr<BattleResultDialogData> BattleResultDialogData::FromQuestEnd(Net::QuestEndType questEndType, BeforeUser before,
    Data::QuestEndResponse const& response, std::int32_t comboCount, std::int32_t killCount, std::int32_t criticalCount,
    bool isRaidBattle)
{
    // Starting from the before values makes IsLevelUp and IsRankUp false when no profile arrives:
    // level 3 against level 3 is no rise.
    auto afterLevel = before.Level;
    auto afterRank = before.Rank;
    if (auto const& after = response.UserInfo()) {
        afterLevel = after->Level();
        afterRank = after->Rank();
    } else {
        platform::Log::Warning("BattleResultDialog: the quest-end answer carries no profile; level and rank stay as before");
    }
    bool const hasScoreRank = response.HasScoreRankResult();
    // The && stops before ScoreRankResult is dereferenced when there is no ranking, and it also
    // drops a new-best mark that arrives without one.
    bool const isNewScore = hasScoreRank && response.ScoreRankResult()->IsNewScore();
    // The profile's total is passed as it was before the quest; what was earned travels
    // separately, so the gauge can count from one to the other.
    return std::make_shared<BattleResultDialogData>(questEndType, before.Level, afterLevel, before.Rank, afterRank, before.TotalExp,
        response.EarnExp(), response.EnhanceMaterial(), comboCount, killCount, criticalCount, response.GetTreasureBoxInfo(),
        isRaidBattle, hasScoreRank, isNewScore, response.IsBonusup());
}

}
