/*
 * Turns the text columns of an ability row into typed lists, links the row to its sub-abilities
 * and called skill, and works out descriptions and raid score bonuses from them. Setup needs only
 * the row itself, while LazySetup looks up other rows and so must wait until their tables are
 * filled. The raid score walk then follows the links made by LazySetup and tests each ability
 * against the raid ids parsed by Setup.
 */
#include "data/master/SpecialAbilityData.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "foundation/FormatError.h"
#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "data/master/SkillData.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace Brenmar::Data {

namespace {

std::string Owner(std::int32_t abilityId)
{
    return "SpecialAbilityMst special_ability_id " + std::to_string(abilityId);
}

}

void SpecialAbilityData::Setup()
{
    m_abilityType = static_cast<Data::AbilityType>(ability_type);
    auto const owner = Owner(special_ability_id);
    // Cleared first, so a column that fails to parse leaves no list from an earlier setup.
    m_subAbilityTypes.reset();
    m_scoreUpRaidIds.reset();
    // The two columns are checked separately, so a fault in one does not keep the other from being
    // read.
    LinkCheck::Run(owner, [&] { m_subAbilityTypes = MasterText::ToEnumArray<Data::AbilityType>(sub_ability_types); });
    LinkCheck::Run(owner, [&] { m_scoreUpRaidIds = StringExtensions::ToIntArray(raid_ids, ','); });
}

void SpecialAbilityData::LazySetup()
{
    auto const owner = Owner(special_ability_id);
    // Created even when there are no sub-abilities, so SubAbilityInfo is not null after this step;
    // the list inside it stays unset instead.
    m_subAbilityInfo = std::make_unique<SubAbilityData>(this);
    if (!sub_ability_ids.empty()) {
        m_subAbilityInfo->SetSubAbilityDatas(LinkCheck::LinkEach<std::weak_ptr<SpecialAbilityData>>(
            sub_ability_ids, owner, "SpecialAbilityMst", "special_ability_id", DB::GetSpecialAbilityData));
    }
    m_callSkillData.reset();
    // An id of 0 means that no skill is called and is not looked up, so it records no error.
    if (call_skill_id != 0)
        LinkCheck::Run(owner, [&] { m_callSkillData = LinkCheck::Require(DB::GetSkillData(call_skill_id), "SkillMst", "skill_id", call_skill_id, owner); });
}

bool SpecialAbilityData::ExistsScoreUpRaidId(std::int32_t raidId) const
{
    return m_scoreUpRaidIds && std::find(m_scoreUpRaidIds->begin(), m_scoreUpRaidIds->end(), raidId) != m_scoreUpRaidIds->end();
}

bool SpecialAbilityData::IsStatusAbility(Data::AbilityType type)
{
    auto const number = static_cast<std::int32_t>(type);
    return (number >= 100 && number <= 199) || (number >= 3000 && number <= 3999);
}

// The name column is the format text. With effect_value 10, rate 1.5 and compareRate 1, the value
// is 15 and the name +{0} gives +15(+5).
std::string SpecialAbilityData::GetDescription(float rate, std::optional<std::string_view> colorCode, float compareRate) const
{
    auto const value = MasterText::FloorToInt(static_cast<float>(effect_value) * rate);
    auto const compare = MasterText::FloorToInt(static_cast<float>(effect_value) * compareRate);
    std::string text = StringExtensions::Coloring(std::to_string(value), colorCode);
    // This tests the rounded value, not the rate: an effect_value of 3 at a compareRate of 0.2
    // gives 0, so no bracket is written.
    if (compare != 0)
        text += "(+" + StringExtensions::Coloring(std::to_string(static_cast<std::int64_t>(value) - compare), colorCode) + ")";
    try {
        // A name with a placeholder other than {0} cannot be filled and gives an empty text.
        return Format(name, text);
    } catch (FormatError const&) {
        return {};
    }
}

std::optional<std::vector<std::shared_ptr<SpecialAbilityData>>> SubAbilityData::SubAbilityDatas() const
{
    if (!m_subAbilities)
        return std::nullopt;
    std::vector<std::shared_ptr<SpecialAbilityData>> abilities;
    abilities.reserve(m_subAbilities->size());
    // A link that was not found or has expired stays in the list as null, so positions still match
    // the ids.
    for (auto const& link : *m_subAbilities)
        abilities.push_back(link.lock());
    return abilities;
}

// Adds up the sub-abilities at every depth but not the main ability, whose own value the caller
// must add. An ability reached by two separate branches counts twice, because only the current
// path is checked for repeats.
std::int32_t SubAbilityData::GetAbilityRaidScoreUp(std::int32_t raidId) const
{
    // Walked with an explicit stack: downloaded data may chain abilities deeply
    // or in a cycle, and neither may overflow the call stack.
    struct Frame {
        SubAbilityData const* owner;
        std::size_t next;
    };
    std::vector<Frame> stack { { this, 0 } };
    // The abilities whose sub-abilities are being walked, for the cycle check.
    std::vector<SpecialAbilityData const*> path;
    // Holds the same abilities as path, for quick look-ups; the two must be changed together.
    std::unordered_set<SpecialAbilityData const*> onPath;
    if (m_mainAbility) {
        path.push_back(m_mainAbility);
        onPath.insert(m_mainAbility);
    }
    // Summed in 64 bits and clamped at the end, so large values cannot wrap around.
    std::int64_t total = 0;
    while (!stack.empty()) {
        auto& frame = stack.back();
        if (!frame.owner->m_subAbilities || frame.next >= frame.owner->m_subAbilities->size()) {
            stack.pop_back();
            if (!stack.empty()) {
                // The finished frame's ability leaves the path, which allows it to appear again in
                // another branch. The main ability stays until the end.
                onPath.erase(path.back());
                path.pop_back();
            }
            continue;
        }
        // The index moves on before anything is pushed, because a push may move the frames and
        // leave this reference dangling.
        auto const ability = (*frame.owner->m_subAbilities)[frame.next++].lock();
        if (!ability)
            continue;
        if (onPath.count(ability.get())) {
            auto const owner = path.empty() ? std::string("SubAbilityData") : Owner(path.back()->special_ability_id);
            LinkCheck::Run(owner, [&] {
                throw std::runtime_error(owner + ": sub-ability " + std::to_string(ability->special_ability_id) + " is already on its own path (a cycle); skipped");
            });
            continue;
        }
        if (ability->IsRaidScoreUp(raidId))
            total += ability->effect_value;
        if (auto const* sub = ability->SubAbilityInfo()) {
            path.push_back(ability.get());
            onPath.insert(ability.get());
            stack.push_back({ sub, 0 });
        }
    }
    return MasterText::ClampToInt32(total);
}

}
