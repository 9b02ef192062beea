#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>

namespace Brenmar::Data {
class QuestChapterData;
class QuestChapterInfo;
}

namespace Brenmar::Menu {

// One chapter page of the quest menu: its name, stamina cost, picture and
// the new and clear marks; a tap hands the page to the panel. The
// auto-battle choice and the score rank come with the chapter information
// road; until then the page offers no auto battle.
class QuestInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* CostFormat = "消費スタミナ: {0}";

    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textCost;
    platform::engine::Ref<platform::ui::Image> imageChapter;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestNew;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestClear;

    std::shared_ptr<Data::QuestChapterInfo> ChapterInfo;
    std::shared_ptr<Data::QuestChapterData> ChapterData;
    std::function<void(QuestInfoPanel*)> onPanelSelected;

    QuestInfoPanel* Setup(std::shared_ptr<Data::QuestChapterInfo> chapterInfo, std::function<void(QuestInfoPanel*)> onSelected);
    void OnInfoPanelButtonTapped();
    bool IsAutoBattle() const { return false; }
};

}
