#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Data {
class QuestChapterGroupData;
class QuestChapterInfo;
}

namespace Brenmar::Menu {

// One page of the main-quest menu: a chapter group shown by its name, with
// the new and clear marks of its chapters.
class MainQuestPanel : public platform::engine::Component {
public:
    using GroupPtr = std::shared_ptr<Data::QuestChapterGroupData>;
    using SelectAction = std::function<void(GroupPtr const&)>;

    platform::engine::Ref<platform::engine::SceneObject> loadingPanel;
    platform::engine::Ref<platform::ui::Text> loadingText;
    platform::engine::Ref<platform::engine::SceneObject> chapterPanel;
    // Part of the page's look that nothing fills yet.
    platform::engine::Ref<platform::ui::Image> chapterImage;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestNew;
    platform::engine::Ref<platform::engine::SceneObject> imageQuestClear;

    MainQuestPanel* Setup(GroupPtr group, std::vector<std::shared_ptr<Data::QuestChapterInfo>> chapters, SelectAction onSelected);
    void OnButtonTapped();
    GroupPtr const& ChapterGroupData() const { return _data; }
    std::vector<std::shared_ptr<Data::QuestChapterInfo>> const& ChapterInfos() const { return chapterInfos; }

private:
    void UpdateCell();

    GroupPtr _data;
    std::vector<std::shared_ptr<Data::QuestChapterInfo>> chapterInfos;
    SelectAction onPanelSelected;
};

}
