/*
 * Fills one reusable list row in two stages: the marks and the countdown at once, the banner when
 * its sprite load calls back. SetData stores the row and runs UpdateCell, which first blanks the
 * row through SetEmpty, so that a reuse starts without the former group's marks. The asset id kept
 * in the row ties a late sprite to the group that asked for it, and the single routine handle
 * keeps two countdowns from running side by side.
 */
#include "screens/quest/EventQuestCellView.h"

#include "foundation/NullExtensions.h"
#include "data/master/QuestChapterGroupData.h"
#include "foundation/ResourceLoader.h"
#include "foundation/inhouse/Utils.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/quest/QuestChapterMarks.h"
#include "screens/quest/QuestSelectInfoPanel.h"

#include <type_traits>

namespace Brenmar::Menu {


void EventQuestCellView::SetData(EventQuestCellData data)
{
    _data = std::move(data);
    UpdateCell();
}

void EventQuestCellView::SetEmpty()
{
    if (auto* text = loadingText.Get()) {
        text->SetText(QuestSelectInfoPanel::LoadingText);
        text->Object().SetActive(true);
    }
    NullExtensions::UpdateActive(bannerPanel, false);
    NullExtensions::UpdateActive(remainTimePanel, false);
    NullExtensions::UpdateActive(imageQuestNew, false);
    NullExtensions::UpdateActive(imageQuestClear, false);
    if (m_countDown)
        StopRoutine(m_countDown);
    m_countDown = {};
    m_bannerAssetId.clear();
}

void EventQuestCellView::UpdateCell()
{
    SetEmpty();
    if (!_data)
        return;
    NullExtensions::UpdateActive(imageQuestNew, QuestChapterMarks::IsNew(_data->Chapters));
    NullExtensions::UpdateActive(imageQuestClear, QuestChapterMarks::IsClear(_data->Chapters));
    auto const group = _data->ChapterGroupData;
    if (!group)
        return;
    StartCountDown();

    // Stored before the request, so the callback finds the id it compares with even if it runs at
    // once.
    m_bannerAssetId = group->GroupImageAssetId();
    platform::engine::Ref<EventQuestCellView> self(this);
    std::string const assetId = m_bannerAssetId;
    std::string const name = group->GroupName();
    ResourceLoader::GetSpriteAsync(AssetType::ChapterIcon, assetId, OwnerRef(bannerImage.Get()),
        [self, assetId, name](SpritePtr sprite) {
            auto* view = self.Get();
            // The row was given another group while the banner was on its way.
            if (!view || view->m_bannerAssetId != assetId)
                return;
            if (auto* image = view->bannerImage.Get())
                image->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
            // Without a sprite the panel stays hidden and the group's name is shown in its place.
            NullExtensions::UpdateActive(view->bannerPanel, sprite != nullptr);
            if (auto* text = view->loadingText.Get()) {
                text->SetText(name);
                text->Object().SetActive(sprite == nullptr);
            }
        },
        nullptr, false);
}

void EventQuestCellView::OnEnable()
{
    StartCountDown();
}

void EventQuestCellView::StartCountDown()
{
    if (m_countDown)
        StopRoutine(m_countDown);
    m_countDown = {};
    auto const& group = _data ? _data->ChapterGroupData : nullptr;
    // SetRemainTime is called for its text as well as its answer: true means nothing is left to
    // count. An inactive row starts no routine and waits for OnEnable.
    if (group && !SetRemainTime(*group) && Object().ActiveInHierarchy())
        m_countDown = StartRoutine(CountDownRoutine(this));
}

bool EventQuestCellView::SetRemainTime(Data::QuestChapterGroupData const& group)
{
    auto const remain = group.RemainSeconds();
    NullExtensions::UpdateActive(remainTimePanel, remain.has_value());
    if (auto* text = remainTimeText.Get(); text && remain) {
        text->SetText(*remain > 0 ? QuestSelectInfoPanel::RemainTimePrefix + Pellorin::Utils::GetRemainTimeText(*remain)
                                  : std::string(QuestSelectInfoPanel::PeriodEndedText));
    }
    // With 1 second left this is false and the count goes on; at 0 the ended text is already set
    // and the count stops.
    return !remain || *remain == 0;
}

platform::engine::Routine EventQuestCellView::CountDownRoutine(EventQuestCellView* self)
{
    while (true) {
        co_await platform::engine::WaitSeconds(1.0f);
        auto const& data = self->_data;
        if (!data || !data->ChapterGroupData || self->SetRemainTime(*data->ChapterGroupData))
            break;
    }
    // Drops the handle of a routine that ends by itself, so a later StartCountDown has nothing to
    // stop.
    self->m_countDown = {};
}

void EventQuestCellView::OnCellButtonClick()
{
    if (!_data || !_data->ChapterGroupData || !onCellButtonClicked)
        return;
    // Called through a copy, because the handler may replace onCellButtonClicked, which would
    // destroy the function while it runs.
    auto action = onCellButtonClicked;
    action(_data->ChapterGroupData);
}

}
