#include "data/master/QuestChapterGroupData.h"

#include "data/DB.h"
#include "data/MasterText.h"

#include <chrono>

namespace Brenmar::Data {

void QuestChapterGroupData::Setup()
{
    m_questType = static_cast<Data::QuestType>(chapter_type);
    // Read leniently: an unreadable end means the group has no end.
    endDateTime = end_datetime.empty() ? std::nullopt : DateTime::Parse(end_datetime);
}

std::optional<std::int32_t> QuestChapterGroupData::RemainSeconds() const
{
    if (!endDateTime)
        return std::nullopt;
    // Whole seconds, the fraction cut towards zero.
    auto const remain = (*endDateTime - DB::GetTimeNow()).Ticks() / TimeSpan::TicksPerSecond;
    return MasterText::ClampToInt32(remain < 0 ? 0 : remain);
}

}
