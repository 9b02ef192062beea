#pragma once

#include "data/DataElementBase.h"
#include "foundation/DateTime.h"
#include "data/master/QuestType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Brenmar::Data {

// One row of ChapterGroupMst: a tab of the quest selection.
class QuestChapterGroupData : public DataElementBase {
public:
    std::int32_t chapter_group = 0;
    std::int32_t chapter_type = 0;
    std::string name;
    std::int32_t sort = 0;
    std::string asset_id;
    std::string end_datetime;

    void Setup() override;

    std::int32_t ChapterGroup() const { return chapter_group; }
    Data::QuestType QuestType() const { return m_questType; }
    std::string const& GroupName() const { return name; }
    std::int32_t Sort() const { return sort; }
    std::string const& GroupImageAssetId() const { return asset_id; }
    std::optional<DateTime> const& EndDateTime() const { return endDateTime; }
    // Whole seconds from now to the end, never below 0; none without an end.
    std::optional<std::int32_t> RemainSeconds() const;

private:
    Data::QuestType m_questType {};
    std::optional<DateTime> endDateTime;
};
BOOST_DESCRIBE_STRUCT(QuestChapterGroupData, (DataElementBase), (chapter_group, chapter_type, name, sort, asset_id, end_datetime))

}
