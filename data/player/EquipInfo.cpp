/*
 * Connects an owned equipment card to its master row, its current rank row and the ability behind
 * it, and computes the displayed effect from these. LazySetup or CreateTemplate must set the
 * master link first: without it AbilityData is null, and texts and values fall back to empty or 0.
 * Enhancing goes through PlayerAPI.
 */
#include "data/player/EquipInfo.h"

#include "data/DB.h"
#include "data/MasterText.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/player/CardEnhancement.h"
#include "data/player/EquipMixResponse.h"
#include "data/player/PlayerAPI.h"

namespace Brenmar::Data {

void EquipInfo::LazySetup() { LinkMaster(m_equipData); }

std::shared_ptr<SpecialAbilityData> EquipInfo::AbilityData() const
{
    return m_equipData ? m_equipData->AbilityData() : nullptr;
}

std::optional<Data::AbilityType> EquipInfo::AbilityType() const
{
    auto const ability = AbilityData();
    return ability ? std::optional(ability->AbilityType()) : std::nullopt;
}

std::string EquipInfo::GetDescription() const
{
    auto const row = GetEquipRankData();
    auto const ability = AbilityData();
    return row && ability ? ability->GetDescription(row->effect_rate, std::nullopt, 0.0f) : std::string();
}

std::int32_t EquipInfo::GetEffectValue() const
{
    auto const row = GetEquipRankData();
    auto const ability = AbilityData();
    if (!row || !ability)
        return 0;
    // The product is rounded down: a rate of 1.5 on an effect value of 25 gives 37.5, shown as 37.
    return MasterText::FloorToInt(row->effect_rate * static_cast<float>(ability->EffectValue()));
}

std::int32_t EquipInfo::GetRaidScoreUp(std::int32_t raidId) const
{
    auto const ability = AbilityData();
    auto const row = GetEquipRankData();
    if (!ability || !row)
        return 0;
    // The main ability counts only if it applies to this raid, while the sub ability is asked
    // separately and added. With 37 from the main and 10 from the sub the score is 47; if the main
    // does not apply, it is 10.
    std::int32_t score = ability->IsRaidScoreUp(raidId) ? GetEffectValue() : 0;
    if (auto const* sub = ability->SubAbilityInfo())
        score += sub->GetAbilityRaidScoreUp(raidId);
    return score;
}

EquipInfo& EquipInfo::CreateTemplate(std::shared_ptr<Data::EquipData> const& master)
{
    // A null master gives card id 0.
    FillTemplate(master, m_equipData, master ? master->equip_id : 0);
    return *this;
}

std::shared_ptr<EquipInfo> EquipInfo::CloneEquipInfo() const
{
    // Copies the four keys only; AllSetup then finds the master link again from `wid`.
    auto copy = std::make_shared<EquipInfo>();
    copy->twid = twid;
    copy->wid = wid;
    copy->rk = rk;
    copy->cnt = cnt;
    copy->AllSetup();
    return copy;
}

void EquipInfo::OnEnhanceEquip(std::function<void(EquipMixResponse const&)> onCompleted, std::function<void()> onError)
{
    // The answer handler receives this object and the response's `eqp` member, so the card must
    // still exist when the answer arrives.
    PlayerAPI::RequestEquipMix(twid, CardEnhancement::OnAnswer<EquipMixResponse>(*this, &EquipMixResponse::eqp, std::move(onCompleted)),
        PlayerAPI::Failing<EquipMixResponse>(std::move(onError)));
}

// These three tell the shared OwnedCardInfo code which tables and which id column belong to
// equipment.
std::shared_ptr<Data::EquipData> EquipInfo::FindMaster(std::int32_t id) { return DB::GetEquipData(id); }
Table<EquipRankData> const& EquipInfo::RankRows() { return DB::EquipRankDatas(); }
std::int32_t EquipInfo::RowCardId(EquipRankData const& row) { return row.equip_id; }

}
