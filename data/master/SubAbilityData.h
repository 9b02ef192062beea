#pragma once

#include "data/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {

// The further abilities that come with an ability. Owned by its main ability;
// the links are weak so that a cycle in downloaded data frees normally.
class SubAbilityData {
public:
    explicit SubAbilityData(SpecialAbilityData const* mainAbility)
        : m_mainAbility(mainAbility)
    {
    }

    SpecialAbilityData const* MainAbilityData() const { return m_mainAbility; }
    std::optional<std::vector<std::shared_ptr<SpecialAbilityData>>> SubAbilityDatas() const;
    void SetSubAbilityDatas(std::vector<std::weak_ptr<SpecialAbilityData>> links) { m_subAbilities = std::move(links); }

    // The raid score bonus of the sub-abilities for `raidId`, followed
    // recursively. An ability met again on the current path (a cycle in the
    // data) is skipped and recorded as a load error instead of recursing forever.
    std::int32_t GetAbilityRaidScoreUp(std::int32_t raidId) const;

private:
    SpecialAbilityData const* m_mainAbility;
    std::optional<std::vector<std::weak_ptr<SpecialAbilityData>>> m_subAbilities;
};

}
