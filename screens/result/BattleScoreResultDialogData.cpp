/*
 * Copies the server's score ranking into the dialog's data, field by field.
 */
#include "screens/result/BattleScoreResultDialog.h"

#include "net/ScoreRankInfo.h"

namespace Brenmar::Menu {

std::shared_ptr<BattleScoreResultDialogData> BattleScoreResultDialogData::FromScoreRank(Net::ScoreRankInfo const& scoreRank)
{
    // The attacked count and its score fill the damage slots; arguments follow the constructor's
    // order.
    return std::make_shared<BattleScoreResultDialogData>(scoreRank.MaxCombo(), scoreRank.MaxComboScore(), scoreRank.CriticalKill(),
        scoreRank.CriticalKillScore(), scoreRank.AttackedCount(), scoreRank.AttackedCountScore(), scoreRank.Score(),
        scoreRank.ScoreRank());
}

}
