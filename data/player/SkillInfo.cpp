/*
 * Ties an owned skill card to its master row and supplies the skill tables that the shared card
 * code works with. Its description needs both the master and the row of the current rank.
 * Enhancing sends only tsid, and the answer's skl member is passed on for updating this card.
 */
#include "data/player/SkillInfo.h"

#include "data/DB.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/player/CardEnhancement.h"
#include "data/player/PlayerAPI.h"
#include "data/player/SkillMixResponse.h"

namespace Brenmar::Data {

void SkillInfo::LazySetup() { LinkMaster(m_skillData); }

std::string SkillInfo::GetDescription() const
{
    auto const row = GetSkillRankData();
    // Empty when either the rank row or the master is missing.
    return row && m_skillData ? m_skillData->GetDescription(row->effect_rate, std::nullopt, 0.0f) : std::string();
}

SkillInfo& SkillInfo::CreateTemplate(std::shared_ptr<Data::SkillData> const& master)
{
    // A null master is accepted and gives skill id 0.
    FillTemplate(master, m_skillData, master ? master->skill_id : 0);
    return *this;
}

void SkillInfo::OnEnhanceSkill(std::function<void(SkillMixResponse const&)> onCompleted, std::function<void()> onError)
{
    PlayerAPI::RequestSkillMix(tsid, CardEnhancement::OnAnswer<SkillMixResponse>(*this, &SkillMixResponse::skl, std::move(onCompleted)),
        PlayerAPI::Failing<SkillMixResponse>(std::move(onError)));
}

std::shared_ptr<Data::SkillData> SkillInfo::FindMaster(std::int32_t id) { return DB::GetSkillData(id); }
Table<SkillRankData> const& SkillInfo::RankRows() { return DB::SkillRankDatas(); }
std::int32_t SkillInfo::RowCardId(SkillRankData const& row) { return row.skill_id; }

}
