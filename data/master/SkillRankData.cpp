/*
 * Links a rank row to its skill, then derives the effect value from that skill and writes the
 * charge time as text using integers alone.
 */
#include "data/master/SkillRankData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "data/master/SkillData.h"

namespace Brenmar::Data {

void SkillRankData::LazySetup()
{
    auto const owner = "SkillRankMst skill_rank_id " + std::to_string(skill_rank_id);
    LinkCheck::Run(owner, [&] { m_skillData = LinkCheck::Require(DB::GetSkillData(skill_id), "SkillMst", "skill_id", skill_id, owner); });
}

std::int32_t SkillRankData::GetEffectValue() const
{
    if (!m_skillData)
        return 0;
    return MasterText::FloorToInt(effect_rate * static_cast<float>(m_skillData->effect_value));
}

std::string SkillRankData::ActiveTimeText(std::int32_t hundredths)
{
    // In 64 bits, so the lowest int negates safely.
    std::int64_t const value = hundredths;
    std::int64_t const magnitude = value < 0 ? -value : value;
    // The sign is added separately because -7 has a whole part of 0, which carries no sign.
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 100);
    auto const fraction = static_cast<int>(magnitude % 100);
    if (fraction != 0) {
        // 1005 leaves 5, written as 05; 120 leaves 20, whose last zero is dropped.
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

}
