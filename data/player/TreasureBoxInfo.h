#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/player/TreasureBoxOpenType.h"
#include "data/player/TreasureBoxStatus.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

class OpenBoxResponse;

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

    // The status and the gem price to open now are worked out on every call,
    // so a running unlock completes without any request. Without an argument
    // they read the server-relative clock.
    TreasureBoxStatus GetStatus() const;
    TreasureBoxStatus GetStatus(DateTime now) const;
    // One gem per started ten minutes still to wait, at least 1 and never more
    // than the box's cost (a box that costs 0 opens for 0); 0 once unlocked,
    // the full cost before the unlock starts.
    std::int32_t GetGemCost() const;
    std::int32_t GetGemCost(DateTime now) const;
    bool CanOpen() const { return CanOpen(CurrentTime()); }
    bool CanOpen(DateTime now) const { return m_openTime && *m_openTime <= now; }
    bool IsUnlocking() const { return IsUnlocking(CurrentTime()); }
    bool IsUnlocking(DateTime now) const { return m_openTime && *m_openTime > now; }

    // Starts the unlock on the server. On success the box held by the player
    // takes the answer's open time and the completion gets it (the answer's
    // box, should the list have been fetched again meanwhile); on failure the
    // box is unchanged, the error action runs and the standard error dialog follows.
    void OnSetTime(std::function<void(std::shared_ptr<TreasureBoxInfo> const&)> onCompleted, std::function<void()> onError);
    // Opens the box. On success, before the completion: the rank missions are
    // marked for an update, the gems take the answer's totals, a key item its
    // count (when opened with the item), the cleared missions are marked, and
    // the contents' enhancement material and favourite icons are applied, as
    // a present's are (the result screen applies the cards and items). On
    // failure nothing changes and the error action runs.
    void OnOpenBox(TreasureBoxOpenType openType, std::function<void(OpenBoxResponse const&)> onCompleted, std::function<void()> onError);

private:
    static DateTime CurrentTime();

    std::shared_ptr<Data::TreasureBoxData> m_treasureBoxData;
    std::shared_ptr<QuestChapterData> m_dropQuestChapterData;
    std::optional<DateTime> m_openTime;
    std::string m_name;
};
BOOST_DESCRIBE_STRUCT(TreasureBoxInfo, (DataElementBase), (ttid, tid, ot, dcid))

}
