/*
 * Finds a section's waves by scanning the whole wave table for both ids, since section ids may
 * repeat from chapter to chapter.
 */
#include "data/master/QuestSectionData.h"

#include "data/DB.h"
#include "data/master/QuestWaveData.h"

namespace Brenmar::Data {

std::vector<std::shared_ptr<QuestWaveData>> QuestSectionData::GetQuestWaveDatas() const
{
    std::vector<std::shared_ptr<QuestWaveData>> waves;
    for (auto const& wave : DB::QuestWaveDatas()) {
        if (wave->ChapterId() == chapter_id && wave->SectionId() == section_id)
            waves.push_back(wave);
    }
    return waves;
}

}
