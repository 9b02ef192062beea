#include "screens/quest/QuestInfoPanel.h"

#include "data/master/QuestChapterData.h"
#include "data/player/QuestChapterInfo.h"
#include "foundation/TextFormat.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"

namespace Brenmar::Menu {

QuestInfoPanel* QuestInfoPanel::Setup(std::shared_ptr<Data::QuestChapterInfo> chapterInfo, std::function<void(QuestInfoPanel*)> onSelected)
{
    ChapterInfo = std::move(chapterInfo);
    ChapterData = ChapterInfo ? ChapterInfo->QuestChapterData() : nullptr;
    onPanelSelected = std::move(onSelected);
    auto const result = ChapterInfo ? ChapterInfo->ChapterResult() : Data::ChapterResult::NotChallenged;
    if (auto* mark = imageQuestNew.Get())
        mark->SetActive(ChapterInfo && result == Data::ChapterResult::NotChallenged);
    if (auto* mark = imageQuestClear.Get())
        mark->SetActive(ChapterInfo && result == Data::ChapterResult::Clear);
    if (auto* text = textName.Get())
        text->SetText(ChapterData ? ChapterData->Name() : std::string());
    if (auto* text = textCost.Get())
        text->SetText(ChapterData ? Format(CostFormat, ChapterData->cost) : std::string());
    if (auto* image = imageChapter.Get()) {
        image->Object().SetActive(true);
        ImageExtensions::UpdateSpriteAsync(image, AssetType::ChapterIcon, ChapterData ? ChapterData->asset_id : std::string());
    }
    return this;
}

void QuestInfoPanel::OnInfoPanelButtonTapped()
{
    if (auto action = onPanelSelected)
        action(this);
}

}
