/*
 * Shows a chapter group's name and marks, and passes a tap on to the handler given to Setup. Setup
 * stores its arguments before UpdateCell reads them, and returns the panel itself so that calls
 * can be chained.
 */
#include "screens/quest/MainQuestPanel.h"

#include "foundation/NullExtensions.h"
#include "data/master/QuestChapterGroupData.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "screens/quest/QuestChapterMarks.h"
#include "screens/quest/QuestSelectInfoPanel.h"

namespace Brenmar::Menu {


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
    // loadingPanel stays on and chapterPanel off even with a group set; the group's name simply
    // replaces the loading text.
    NullExtensions::UpdateActive(loadingPanel, true);
    NullExtensions::UpdateActive(chapterPanel, false);
    NullExtensions::UpdateActive(imageQuestNew, false);
    NullExtensions::UpdateActive(imageQuestClear, false);
    auto* text = loadingText.Get();
    if (text)
        text->SetText(QuestSelectInfoPanel::LoadingText);
    NullExtensions::UpdateActive(imageQuestNew, QuestChapterMarks::IsNew(chapterInfos));
    NullExtensions::UpdateActive(imageQuestClear, QuestChapterMarks::IsClear(chapterInfos));
    if (_data && text)
        text->SetText(_data->GroupName());
}

void MainQuestPanel::OnButtonTapped()
{
    if (!_data || !onPanelSelected)
        return;
    // A copy, so the handler may call Setup again without destroying the function being run.
    auto action = onPanelSelected;
    action(_data);
}

}
