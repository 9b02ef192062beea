/*
 * Parses the requirement before the arrow first and the call after it second, so a text of the
 * wrong shape returns early and keeps the defaults.
 */
#include "data/master/SkillRequirements.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"
#include "data/master/SkillData.h"

#include <string>

namespace Brenmar::Data {

SkillRequirements::SkillRequirements(std::int32_t skillId, Data::SkillType skillType, std::string_view text)
{
    std::string_view requirement = text;
    std::optional<std::string_view> callPart;
    if (text.find('>') != std::string_view::npos) {
        auto const parts = MasterText::Split(text, '>');
        if (parts.size() != 2)
            return;
        requirement = parts[0];
        callPart = parts[1];
    }
    auto const pieces = MasterText::Split(MasterText::Trim(requirement), ':');
    if (pieces.size() != 2)
        return;
    Requirement = static_cast<SpecialRequirements>(MasterText::ParseInt32(pieces[0]));
    // Special takes a list of whole numbers, kept for one skill type only; for other types the
    // text after the colon is ignored.
    if (Requirement == SpecialRequirements::Special) {
        if (skillType == Data::SkillType::SwipeAttackGrowByTime)
            RateUpValues = StringExtensions::ToIntArray(pieces[1], ',');
    } else {
        RequirementValue = MasterText::ParseFloat(pieces[1]);
    }
    if (!callPart)
        return;
    std::string call(*callPart);
    // The markers must go before the id is parsed: 1205/x1 becomes 1205x1 and then 1205.
    if (call.find('/') != std::string::npos) {
        isSkillGrow = false;
        std::erase(call, '/');
    }
    if (call.find("x1") != std::string::npos) {
        isSkillCallOnce = true;
        for (auto at = call.find("x1"); at != std::string::npos; at = call.find("x1"))
            call.erase(at, 2);
    }
    auto const owner = "SkillMst skill_id " + std::to_string(skillId);
    // A skill that is not found is recorded and leaves just the link empty, so the requirement
    // read above still stands.
    LinkCheck::Run(owner, [&] {
        auto const id = MasterText::ParseInt32(call);
        m_skillData = LinkCheck::Require(DB::GetSkillData(id), "SkillMst", "skill_id", id, owner);
    });
}

}
