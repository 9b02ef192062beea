/*
 * Turns a skill row into typed values, links and display text. Setup derives what the row alone
 * can give; LazySetup looks up other skills through the DB, so the skill table has to be filled by
 * then. The static functions work on the type number alone.
 */
#include "data/master/SkillData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/FloatExtensions.h"
#include "foundation/FormatError.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Data {

namespace {

std::string Owner(std::int32_t skillId)
{
    return "SkillMst skill_id " + std::to_string(skillId);
}

}

void SkillData::Setup()
{
    m_cardRarity = static_cast<Data::CardRarity>(rarity);
    m_skillType = static_cast<Data::SkillType>(skill_type);
    // Reads m_skillType, so it must come after the line above.
    m_conditionType = GetConditionType(m_skillType);
    detail = StringExtensions::ReplaceNewLine(detail);
    auto const owner = Owner(skill_id);
    LinkCheck::Run(owner, [&] { m_conditionInfo = Data::ConditionInfo(buff_icon_id, buff_type); });
    // Reset first and read in a check of its own: a bad list leaves no types, and bad buff data
    // does not keep the list from being read.
    m_subSkillTypes.reset();
    LinkCheck::Run(owner, [&] { m_subSkillTypes = MasterText::ToEnumArray<Data::SkillType>(sub_skill_types); });
}

void SkillData::LazySetup()
{
    auto const owner = Owner(skill_id);
    m_subSkillInfo = std::make_unique<SubSkillData>(this);
    // The links are weak, so skills that name each other do not keep each other alive.
    if (!sub_skill_ids.empty())
        m_subSkillInfo->SetSubSkillDatas(LinkCheck::LinkEach<std::weak_ptr<SkillData>>(sub_skill_ids, owner, "SkillMst", "skill_id", DB::GetSkillData));
    m_specialRequirement.reset();
    if (!special_condition.empty())
        LinkCheck::Run(owner, [&] { m_specialRequirement = std::make_unique<SkillRequirements>(skill_id, m_skillType, special_condition); });
}

// ReleaseAllBuff is not among these, although GetMultiRecoveryTarget serves it too;
// IsMultiReleaseSkill tests for it.
bool SkillData::IsMultiRecoverySkill(Data::SkillType type)
{
    return type == Data::SkillType::RecoveryAllNegativeCondition || type == Data::SkillType::RecoveryAllDebuff
        || type == Data::SkillType::RecoveryAllMinusStatus;
}

Data::SkillType SkillData::ChangeToTargetSkillType(Data::SkillType type)
{
    auto const number = static_cast<std::int32_t>(type);
    // 9205 becomes 205 and 8101 becomes 101. Numbers from 9000 to 9099 fall through unchanged, so
    // the plain heal 9000 stays 9000.
    if (InRange(number, 9100, 9199) || InRange(number, 9200, 9999))
        return static_cast<Data::SkillType>(number - RecoverySkillBaseNum);
    if (InRange(number, 8100, 8999))
        return static_cast<Data::SkillType>(number - ImmunitySkillBaseNum);
    return type;
}

Data::ConditionType SkillData::GetConditionType(Data::SkillType type)
{
    auto const number = static_cast<std::int32_t>(type);
    auto const* end = std::end(ConditionTypeNumbers);
    return std::find(std::begin(ConditionTypeNumbers), end, number) != end ? static_cast<Data::ConditionType>(number) : Data::ConditionType::None;
}

void SkillData::GetMultiRecoveryTarget(Data::SkillType type, std::int32_t& start, std::int32_t& end)
{
    switch (type) {
    case Data::SkillType::RecoveryAllNegativeCondition:
        start = 200, end = 400;
        return;
    case Data::SkillType::ReleaseAllBuff:
        start = 100, end = 200;
        return;
    case Data::SkillType::RecoveryAllDebuff:
        start = 200, end = 300;
        return;
    case Data::SkillType::RecoveryAllMinusStatus:
        start = 300, end = 400;
        return;
    default:
        // An empty range, so a loop over the targets does nothing for other types.
        start = 0, end = 0;
        return;
    }
}

// Scales only the quantity that grows. A value of 15 at rate 1.5 is 22.5 and is cut to 22; a time
// of 1.5 becomes 2.25.
float SkillData::ValueAt(float rate) const
{
    if (IsGrowthEffectTime())
        return FloatExtensions::GetRound(effect_time * rate, 2);
    return std::floor(static_cast<float>(effect_value) * rate);
}

std::string SkillData::GetDescription(float rate, std::optional<std::string_view> colorCode, float compareRate) const
{
    float const value = ValueAt(rate);
    float const compare = ValueAt(compareRate);
    // With a value of 15, rates 1.5 and 1 give 22 and 15, so the text reads 22(+7). Times are
    // rounded again because subtracting floats can leave stray digits.
    float const difference = IsGrowthEffectTime() ? FloatExtensions::GetRound(value - compare, 2) : std::floor(value - compare);
    std::string text = StringExtensions::Coloring(TextFormat::Shortest(value), colorCode);
    if (compare != 0)
        text += "(+" + StringExtensions::Coloring(TextFormat::Shortest(difference), colorCode) + ")";
    // The second placeholder gets whichever of time and value does not grow, unscaled.
    std::string const other = IsGrowthEffectTime() ? std::to_string(effect_value) : TextFormat::Shortest(effect_time);
    // A detail that does not take both values falls back to {0} alone, then to itself.
    try {
        return Format(detail, text, other);
    } catch (FormatError const&) {
    }
    try {
        return Format(detail, text);
    } catch (FormatError const&) {
    }
    return detail;
}

}
