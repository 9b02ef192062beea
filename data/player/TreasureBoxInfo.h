#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

// A treasure box the player holds: dropped by a quest, unlocked over a time
// the server sets, then opened. Its times are server times, compared with
// DB::GetTimeNow.
class TreasureBoxInfo : public DataElementBase {
public:
    std::int64_t ttid = 0;
    std::int32_t tid = 0;
    // When unlocking completes; empty until the unlock is started.
    std::string ot;
    std::int32_t dcid = 0;

    void Setup() override;
    // A box master that is missing is a data error; a missing drop chapter
    // only leaves the chapter out of the name.
    void LazySetup() override;

    std::int64_t Transaction() const { return ttid; }
    std::int32_t TreasureBoxId() const { return tid; }
    std::shared_ptr<Data::TreasureBoxData> const& TreasureBoxData() const { return m_treasureBoxData; }
    std::shared_ptr<QuestChapterData> const& DropQuestChapterData() const { return m_dropQuestChapterData; }
    std::optional<DateTime> const& OpenTime() const { return m_openTime; }
    std::string const& Name() const { return m_name; }

private:
    std::shared_ptr<Data::TreasureBoxData> m_treasureBoxData;
    std::shared_ptr<QuestChapterData> m_dropQuestChapterData;
    std::optional<DateTime> m_openTime;
    std::string m_name;
};
BOOST_DESCRIBE_STRUCT(TreasureBoxInfo, (DataElementBase), (ttid, tid, ot, dcid))

}
