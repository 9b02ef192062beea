/*
 * Describes an owned skill card as a thin layer over OwnedCardInfo, which receives this class as a
 * template argument. The accessors and static members near the end are the hooks that connect the
 * shared logic to the skill fields and tables. The master pointer is empty until LazySetup or
 * CreateTemplate sets it.
 */
#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/master/SkillRankData.h"
#include "data/player/OwnedCardInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Data {

// Only declared here, because SkillMixResponse.h includes this header and the two would otherwise
// include each other.
class SkillMixResponse;

// One owned skill card: a copy named by `tsid`, its duplicates as `cnt`.
class SkillInfo : public DataElementBase, public OwnedCardInfo<SkillInfo, SkillData, SkillRankData> {
public:
    std::int64_t tsid = 0;
    std::int32_t sid = 0;
    std::int32_t rk = 0;
    std::int32_t cnt = 0;

    void LazySetup() override;

    std::int32_t SkillId() const { return sid; }
    std::shared_ptr<Data::SkillData> const& SkillData() const { return m_skillData; }
    std::shared_ptr<SkillRankData> GetSkillRankData() const { return GetRankRow(); }
    std::string GetDescription() const;

    SkillInfo& CreateTemplate(std::shared_ptr<Data::SkillData> const& master);
    void OnEnhanceSkill(std::function<void(SkillMixResponse const&)> onCompleted, std::function<void()> onError);

    // The non-const overload returns a reference, so a caller can write tsid through it.
    std::int64_t& TransactionIdRef() { return tsid; }
    std::int64_t TransactionIdRef() const { return tsid; }
    std::int32_t& MasterIdRef() { return sid; }
    std::int32_t MasterIdRef() const { return sid; }
    static constexpr char const* RecordName = "SkillInfo tsid";
    static constexpr char const* MasterTable = "SkillMst";
    static constexpr char const* MasterKey = "skill_id";
    static constexpr char const* RankTable = "SkillRankMst";
    static std::shared_ptr<Data::SkillData> FindMaster(std::int32_t id);
    static Table<SkillRankData> const& RankRows();
    static std::int32_t RowCardId(SkillRankData const& row);

private:
    std::shared_ptr<Data::SkillData> m_skillData;
};
// Lists the record's own fields; m_skillData stays out because it is looked up from sid.
BOOST_DESCRIBE_STRUCT(SkillInfo, (DataElementBase), (tsid, sid, rk, cnt))

}
