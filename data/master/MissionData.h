#pragma once

#include "data/DataElementBase.h"
#include "data/master/MissionCategory.h"
#include "data/master/MissionType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

class RewardData;

// One row of "MissionMst": a goal with its reward.
class MissionData : public DataElementBase {
public:
    std::int32_t mid = 0;
    std::int32_t sort = 0;
    std::int32_t mtp = 0;
    std::int32_t mcg = 0;
    std::string name;
    std::string cds;
    std::int32_t cntx = 0;
    std::int32_t cnty = 0;
    std::int32_t rid = 0;
    std::int32_t rcnt = 0;
    std::string maid;

    void Setup() override;
    void LazySetup() override;

    std::int32_t MissionId() const { return mid; }
    std::int32_t Sort() const { return sort; }
    Data::MissionType MissionType() const { return missionType; }
    Data::MissionCategory MissionCategory() const { return missionCategory; }
    std::string const& Name() const { return name; }
    std::string const& Conditions() const { return cds; }
    std::int32_t CountX() const { return cntx; }
    std::int32_t CountY() const { return cnty; }
    std::int32_t RewardId() const { return rid; }
    std::int32_t RewardCount() const { return rcnt; }
    std::string const& MissionAssetId() const { return maid; }
    std::shared_ptr<Data::RewardData> const& RewardData() const { return rewardData; }
    std::string const& Description() const { return description; }

    // `cds` filled with one or two arguments; none when the text does not fit them.
    std::optional<std::string> GetFormatDetail(std::string const& a) const;
    std::optional<std::string> GetFormatDetail(std::string const& a, std::string const& b) const;
    // The description: `cds` with its count and the named chapter, enemy or
    // unit filled in. A missing name fails the load under the data check and
    // gives the empty text; a text that does not fit its counts throws.
    std::string GetFormatDetail();

private:
    Data::MissionType missionType = Data::MissionType::None;
    Data::MissionCategory missionCategory {};
    std::shared_ptr<Data::RewardData> rewardData;
    std::string description;
    std::string detail;
};
BOOST_DESCRIBE_STRUCT(MissionData, (DataElementBase), (mid, sort, mtp, mcg, name, cds, cntx, cnty, rid, rcnt, maid))

}
