#include "screens/quest/MainQuestPanel.h"

#include "data/master/QuestChapterGroupData.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/quest/QuestChapterMarks.h"
#include "screens/quest/QuestSelectInfoPanel.h"

namespace Brenmar::Menu {

namespace {

void SetShown(platform::engine::Ref<platform::engine::SceneObject> const& part, bool shown)
{
    if (auto* found = part.Get())
        found->SetActive(shown);
}

}

MainQuestPanel* MainQuestPanel::Setup(GroupPtr group, std::vector<std::shared_ptr<Data::QuestChapterInfo>> chapters, SelectAction onSelected)
{
    _data = std::move(group);
    chapterInfos = std::move(chapters);
    onPanelSelected = std::move(onSelected);
    UpdateCell();
    return this;
}

void MainQuestPanel::UpdateCell()
{
    SetShown(loadingPanel, true);
    SetShown(chapterPanel, false);
    SetShown(imageQuestNew, false);
    SetShown(imageQuestClear, false);
    auto* text = loadingText.Get();
    if (text)
        text->SetText(QuestSelectInfoPanel::LoadingText);
    SetShown(imageQuestNew, QuestChapterMarks::IsNew(chapterInfos));
    SetShown(imageQuestClear, QuestChapterMarks::IsClear(chapterInfos));
    if (_data && text)
        text->SetText(_data->GroupName());
}

void MainQuestPanel::OnButtonTapped()
{
    if (!_data || !onPanelSelected)
        return;
    auto action = onPanelSelected;
    action(_data);
}

}
