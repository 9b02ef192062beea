/*
 * Fills one row of the battle history from a record and passes its tap on to whoever set the
 * callback. On attaches the component to a view and finds its parts; SetData then stores a record
 * and runs UpdateCell, which draws from that stored data. The boss part of the row, with its
 * picture, status and HP, is left to the shared RaidBossRow, while date, score, bonus and owner
 * are written here. A record's runtime type decides whether the bonus or the owner panel shows.
 */
#include "raid/history/RaidHistoryCellView.h"

#include "data/player/raid/GroupRaidHistoryInfo.h"
#include "data/player/raid/IndividualRaidHistoryInfo.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

// Null when the record is of the other kind or there is none, so callers test the result instead
// of asking for a type first. The returned pointer shares ownership with HistoryInfo.
std::shared_ptr<Data::GroupRaidHistoryInfo> RaidHistoryCellData::GetGroupRaidHistoryInfo() const
{
    return std::dynamic_pointer_cast<Data::GroupRaidHistoryInfo>(HistoryInfo);
}

std::shared_ptr<Data::IndividualRaidHistoryInfo> RaidHistoryCellData::GetIndividualRaidHistoryInfo() const
{
    return std::dynamic_pointer_cast<Data::IndividualRaidHistoryInfo>(HistoryInfo);
}

// Can be called again on a recycled view: the component made the first time is returned, so parts
// are not looked up twice and the button does not get a second click handler.
RaidHistoryCellView& RaidHistoryCellView::On(platform::engine::SceneObject& view)
{
    if (auto* made = view.GetComponent<RaidHistoryCellView>())
        return *made;
    auto& cell = view.AddComponent<RaidHistoryCellView>();
    cell.boss.BindParts(view);
    cell.endDateText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::EndDateText);
    cell.scoreText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::ScoreText);
    cell.bonusPanel = TemplateBinding::Find(&view, Bind::BonusPanel);
    cell.bonusText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::BonusText);
    cell.ownerPanel = TemplateBinding::Find(&view, Bind::OwnerPanel);
    cell.ownerText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::OwnerText);
    // The click handler keeps a Ref and asks it on each tap, so a tap that finds the cell gone
    // does nothing.
    platform::engine::Ref<RaidHistoryCellView> self(&cell);
    TemplateBinding::OnClick(&view, RaidBossRow::Bind::CellButton, [self] {
        if (auto* shown = self.Get())
            shown->OnCellButtonClick();
    });
    return cell;
}

void RaidHistoryCellView::Initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    boss.Initialize();
}

// Initialize runs first and returns at once after the first time, so a caller may hand over rows
// without preparing the cell.
void RaidHistoryCellView::SetData(RaidHistoryCellData row)
{
    Initialize();
    data = std::move(row);
    UpdateCell();
}

void RaidHistoryCellView::SetEmpty()
{
    NullExtensions::UpdateText(endDateText.Get(), {});
    NullExtensions::UpdateText(scoreText.Get(), {});
    NullExtensions::UpdateText(bonusText.Get(), {});
    NullExtensions::UpdateText(ownerText.Get(), {});
    NullExtensions::UpdateActive(bonusPanel.Get(), false);
    NullExtensions::UpdateActive(ownerPanel.Get(), false);
    boss.SetEmpty();
}

void RaidHistoryCellView::UpdateCell()
{
    auto const& info = data.HistoryInfo;
    // Every part is drawn once: emptied first, a recycled row would turn its picture and panels off and on again.
    if (!info) {
        SetEmpty();
        return;
    }
    // The end time is optional. "2022/11/30 23:59:10" is cut to its first 16 characters,
    // "2022/11/30 23:59"; without a time the text is emptied and its object hidden below.
    auto const& end = info->RaidEndDateTime();
    // "yyyy/MM/dd HH:mm": the screens' date form without its seconds.
    NullExtensions::UpdateText(endDateText.Get(), end ? end->ToString().substr(0, 16) : std::string());
    if (auto* text = endDateText.Get())
        text->Object().SetActive(end.has_value());
    SetStatusImage();
    boss.SetEnemy(info->RaidBossEnemyData());
    SetBossHp();
    NullExtensions::UpdateText(scoreText.Get(), "獲得スコア : " + IntegerExtensions::ToNumString(info->GetScore()));
    // Written after SetEnemy so that the name from the record is the one left in the shared row.
    NullExtensions::UpdateText(boss.bossNameText.Get(), info->BossName());
    auto const group = data.GetGroupRaidHistoryInfo();
    // Asked for only when the record is not a group one, so at most one of the two panels shows; a
    // record of neither kind hides both.
    auto const individual = group ? nullptr : data.GetIndividualRaidHistoryInfo();
    NullExtensions::UpdateActive(bonusPanel.Get(), group != nullptr);
    // A bonus of 0 still reads "スコア+0%", since the panel follows the kind of record and not the
    // amount.
    NullExtensions::UpdateText(bonusText.Get(), group ? "スコア+" + std::to_string(group->GetGroupScoreBonus()) + "%" : std::string());
    NullExtensions::UpdateActive(ownerPanel.Get(), individual != nullptr);
    auto const* owner = individual ? individual->OwnerPlayerInfo().get() : nullptr;
    // The nickname is escaped so that a tag such as "<color=red>" in it is shown as characters and
    // does not style the text. An individual record without an owner keeps its panel, with the
    // text empty.
    NullExtensions::UpdateText(ownerText.Get(), owner ? StringExtensions::EscapeRichText(owner->NickName()) : std::string());
}

void RaidHistoryCellView::SetStatusImage()
{
    if (auto const& info = data.HistoryInfo)
        boss.SetStatusImage(info->BossStatus());
}

void RaidHistoryCellView::SetBossHp()
{
    if (auto const& info = data.HistoryInfo)
        boss.SetBossHp(info->RaidBossHp(), info->RaidBossMaxHp());
}

// An emptied row has no record and so no id to pass; a row without a callback ignores the tap too.
void RaidHistoryCellView::OnCellButtonClick()
{
    if (data.HistoryInfo && onCellButtonClicked)
        onCellButtonClicked(data.HistoryInfo->RaidBossUniqueId());
}

}
