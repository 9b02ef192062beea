/*
 * Checks a band's rewards and writes its places as text.
 */
#include "data/player/raid/RaidRankingRewardInfo.h"

#include "data/player/raid/RaidRows.h"

namespace Brenmar::Data {

bool RaidRankingRewardInfo::Validation() { return AllRowsValid(rwdls); }

std::string RaidRankingRewardInfo::GetRankingText() const
{
    auto const upper = std::to_string(uprk);
    if (uprk == lwrk)
        return upper + "位";
    // Places 2 to 3 print both ends; 101 with 0 stops after the wave dash.
    if (lwrk > 0)
        return "<align=left>" + upper + "位</align>\n〜\n<align=right>" + std::to_string(lwrk) + "位</align>";
    return "<align=left>" + upper + "位</align>\n〜\n";
}

}
