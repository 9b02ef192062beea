/*
 * Fills one chapter page with its marks, texts, icon, score rank and auto-battle toggle, and
 * reports taps on it. Setup stores the player's record, takes the master chapter from it and then
 * fills the controls from these two, so it must run before the page is used and may run again for
 * another chapter. The auto-battle choice itself lives with the user: the page shows the stored
 * value and writes each accepted change back. Controls that are not bound are skipped.
 */
#include "screens/quest/QuestInfoPanel.h"

#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/User.h"
#include "foundation/TextFormat.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/MenuAudio.h"

namespace Brenmar::Menu {

// Accepts a null record: the texts are emptied, and neither the new nor the clear mark shows.
// Returns the page itself so calls can be chained.
QuestInfoPanel* QuestInfoPanel::Setup(std::shared_ptr<Data::QuestChapterInfo> chapterInfo, std::function<void(QuestInfoPanel*)> onSelected)
{
    ChapterInfo = std::move(chapterInfo);
    // Must follow the line above, since it reads the record just stored. It can be null even with
    // a record, so later code tests both.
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
    SetupAutoBattle();
    SetupScoreRank();
    return this;
}

void QuestInfoPanel::SetupAutoBattle()
{
    auto* toggle = isAutoBattle.Get();
    if (!toggle)
        return;
    // A page made again (the list rebuilt) keeps one handler.
    toggle->onValueChanged.RemoveAllListeners();
    bool const cleared = ChapterInfo && ChapterInfo->IsClear();
    bool const boss = ChapterData && ChapterData->IsBoss();
    // Hidden until the chapter is cleared. A boss chapter only loses the use of the toggle: once
    // cleared it is still visible, with the refusal added to its label.
    toggle->Object().SetActive(cleared);
    toggle->SetInteractable(!boss);
    if (auto* image = imgAutoBattle.Get())
        image->Object().SetActive(!boss);
    if (auto* label = textAutoBattle.Get())
        label->SetText(std::string(AutoBattleLabel) + (boss ? AutoBattleRefusedLabel : ""));
    auto const& user = Data::DB::User();
    // Set before the handler is attached: showing the stored choice changes nothing.
    toggle->SetIsOnWithoutNotify(user && ChapterData && user->IsQuestChapterAutoBattleSetting(ChapterData->ChapterId()));
    // The handler holds a Ref instead of a bare this, so a change arriving after the page is gone
    // is ignored.
    platform::engine::Ref<QuestInfoPanel> self(this);
    toggle->onValueChanged.AddListener([self](bool isOn) {
        if (auto* page = self.Get())
            page->OnAutoBattleChanged(isOn);
    });
}

void QuestInfoPanel::OnAutoBattleChanged(bool isOn)
{
    if (isChangeAccepted && !isChangeAccepted()) {
        // The toggle has already changed when this runs, so a refusal puts the old state back,
        // silently, to keep this handler from running again.
        if (auto* toggle = isAutoBattle.Get())
            toggle->SetIsOnWithoutNotify(!isOn);
        return;
    }
    MenuAudio::Tap();
    auto const& user = Data::DB::User();
    if (!user || !ChapterData)
        return;
    if (isOn)
        user->AddQuestChatperAutoBattleSettingList(ChapterData->ChapterId());
    else
        user->RemoveQuestChatperAutoBattleSettingList(ChapterData->ChapterId());
}

bool QuestInfoPanel::IsAutoBattle() const
{
    auto const* toggle = isAutoBattle.Get();
    return toggle && toggle->IsOn();
}

void QuestInfoPanel::SetupScoreRank()
{
    auto* image = scoreRankImage.Get();
    if (!image)
        return;
    auto const rank = ChapterInfo ? ChapterInfo->ScoreRank() : Data::QuestScoreRankTypes::Undefined;
    // Needs a chapter that counts for ranking and a rank actually reached; otherwise the image is
    // hidden and no sprite is looked up.
    bool const shown = ChapterData && ChapterData->IsClearRanking() && rank != Data::QuestScoreRankTypes::Undefined;
    image->Object().SetActive(shown);
    if (shown)
        ImageExtensions::SetSprite(image, Data::DB::GetScoreRankIcon(rank));
}

void QuestInfoPanel::OnInfoPanelButtonTapped()
{
    // Calls a copy, so the callback may set this page up again, replacing onPanelSelected, while
    // it is still running.
    if (auto action = onPanelSelected)
        action(this);
}

}
