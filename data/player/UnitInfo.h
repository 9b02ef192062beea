#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/master/UnitRankData.h"
#include "data/player/OwnedCardInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Data {

class UnitMixResponse;

// One owned unit card: a copy named by `tuid`, its duplicates as `cnt`.
class UnitInfo : public DataElementBase, public OwnedCardInfo<UnitInfo, UnitData, UnitRankData> {
public:
    std::int64_t tuid = 0;
    std::int32_t uid = 0;
    std::int32_t rk = 0;
    std::int32_t cnt = 0;

    void LazySetup() override;

    std::int32_t UnitId() const { return uid; }
    bool IsTemplate() const { return m_isTemplate; }
    std::shared_ptr<Data::UnitData> const& UnitData() const { return m_unitData; }
    std::shared_ptr<UnitRankData> GetUnitRankData() const { return GetRankRow(); }
    // The skill of the current rank row, and the unit's ability.
    std::shared_ptr<Data::SkillData> SkillData() const;
    std::shared_ptr<SpecialAbilityData> AbilityData() const;
    std::string GetSkillDescription() const;
    std::string GetAbilityDescription() const;
    std::int32_t GetRaidScoreUp(std::int32_t raidId) const;

    UnitInfo& CreateTemplate(std::shared_ptr<Data::UnitData> const& master);

    // Sends the rank-up; on success the answer's count and rank are taken,
    // merged into the player's units and its recycle points added, then
    // onCompleted runs with the answer. On failure onError runs and the
    // standard error dialog reports it.
    void OnEnhanceUnit(std::function<void(UnitMixResponse const&)> onCompleted, std::function<void()> onError);

    // The shared card shape's keys and tables.
    std::int64_t& TransactionIdRef() { return tuid; }
    std::int64_t TransactionIdRef() const { return tuid; }
    std::int32_t& MasterIdRef() { return uid; }
    std::int32_t MasterIdRef() const { return uid; }
    static constexpr char const* RecordName = "UnitInfo tuid";
    static constexpr char const* MasterTable = "UnitMst";
    static constexpr char const* MasterKey = "unit_id";
    static constexpr char const* RankTable = "UnitRankMst";
    static std::shared_ptr<Data::UnitData> FindMaster(std::int32_t id);
    static Table<UnitRankData> const& RankRows();
    static std::int32_t RowCardId(UnitRankData const& row);

private:
    std::shared_ptr<Data::UnitData> m_unitData;
    bool m_isTemplate = false;
};
BOOST_DESCRIBE_STRUCT(UnitInfo, (DataElementBase), (tuid, uid, rk, cnt))

}
