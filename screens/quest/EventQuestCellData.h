#pragma once

#include <memory>
#include <vector>

namespace Brenmar::Data {
class QuestChapterGroupData;
class QuestChapterInfo;
}

namespace Brenmar::Menu {

enum class EventQuestCellTypes {
    Normal = 0,
};

// One row of the event group list: the group and its chapters that can be
// challenged now.
struct EventQuestCellData {
    static constexpr float DefaultCellSize = 170.0f;

    EventQuestCellTypes CellType { EventQuestCellTypes::Normal };
    float CellSize { DefaultCellSize };
    std::shared_ptr<Data::QuestChapterGroupData> ChapterGroupData;
    std::vector<std::shared_ptr<Data::QuestChapterInfo>> Chapters;
};

}
