#pragma once

#include "data/DataElementBase.h"
#include "foundation/DateTime.h"
#include "data/player/MissionRecordState.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Data {

class MissionData;

// The player's progress on a mission with a deadline: the weekly and the
// event records, which differ only in the master table they link into.
class MissionDeadlineInfo : public DataElementBase, public MissionRecordState<MissionDeadlineInfo> {
public:
    std::int32_t mid = 0;
    std::int32_t prg = 0;
    std::string dt;
    std::int32_t flg = 0;
    std::int32_t prid = 0;

    void Setup() override;

    std::int32_t MissionId() const { return mid; }
    std::int32_t CompleteFlg() const { return flg; }
    std::shared_ptr<Data::MissionData> const& MissionData() const { return missionData; }
    void SetMissionData(std::shared_ptr<Data::MissionData> data) { missionData = std::move(data); }
    std::optional<DateTime> const& DateTimeLimit() const { return dateTimeLimit; }
    void SetDateTimeLimit(std::optional<DateTime> limit) { dateTimeLimit = limit; }

protected:
    // Takes the fresh progress and deadline of the same mission, and reads the
    // deadline anew so screens count down to the one just received.
    void UpdateFrom(MissionDeadlineInfo const& info);
    // Links the row of the same mission in `table` under the data check.
    void LinkMissionData(std::vector<std::shared_ptr<Data::MissionData>> const& table, char const* tableName);

private:
    std::shared_ptr<Data::MissionData> missionData;
    std::optional<DateTime> dateTimeLimit;
};
BOOST_DESCRIBE_STRUCT(MissionDeadlineInfo, (DataElementBase), (mid, prg, dt, flg, prid))

}
