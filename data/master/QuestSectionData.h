#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// One row of SectionMst: a section of a chapter, fought as a row of waves.
class QuestSectionData : public DataElementBase {
public:
    std::int32_t section_id = 0;
    std::int32_t chapter_id = 0;
    std::int32_t is_last = 0;

    bool IsLast() const { return is_last == 1; }
    // The wave rows of this chapter and section, in table order.
    std::vector<std::shared_ptr<QuestWaveData>> GetQuestWaveDatas() const;
};
BOOST_DESCRIBE_STRUCT(QuestSectionData, (DataElementBase), (section_id, chapter_id, is_last))

}
