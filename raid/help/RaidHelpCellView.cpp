#include "raid/help/RaidHelpCellView.h"

#include "data/player/raid/HelpRaidBossInfo.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

std::optional<platform::ui::Sprite> FaceOf(platform::engine::SceneObject& view, std::string_view path)
{
    auto const* face = TemplateBinding::Find<platform::ui::Image>(&view, path);
    return face ? face->GetSprite() : std::nullopt;
}

}

RaidHelpCellView& RaidHelpCellView::On(platform::engine::SceneObject& view)
{
    if (auto* made = view.GetComponent<RaidHelpCellView>())
        return *made;
    auto& cell = view.AddComponent<RaidHelpCellView>();
    cell.boss.BindParts(view);
    cell.escapeTimeText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::EscapeTimeText);
    cell.ownerText = TemplateBinding::Find<platform::ui::Text>(&view, Bind::OwnerText);
    cell.goHelpSprite = FaceOf(view, Bind::GoHelpFace);
    cell.chaseSprite = FaceOf(view, Bind::ChaseFace);
    platform::engine::Ref<RaidHelpCellView> self(&cell);
    if (auto* button = TemplateBinding::OnClick(&view, RaidBossRow::Bind::CellButton, [self] {
            if (auto* shown = self.Get())
                shown->OnCellButtonClick();
        }))
        cell.buttonImage = button->Object().GetComponent<platform::ui::Image>();
    return cell;
}

std::string RaidHelpCellView::EscapeText(std::int32_t remainSeconds)
{
    return remainSeconds > 0 ? EscapePrefix + Pellorin::Utils::GetSecondText(remainSeconds) : std::string();
}

void RaidHelpCellView::Initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    boss.Initialize();
}

void RaidHelpCellView::SetData(RaidHelpCellData row)
{
    Initialize();
    data = std::move(row);
    UpdateCell();
}

void RaidHelpCellView::SetEmpty()
{
    NullExtensions::UpdateText(escapeTimeText.Get(), {});
    NullExtensions::UpdateText(ownerText.Get(), {});
    boss.SetEmpty();
    m_bossShown.reset();
    if (auto* image = buttonImage.Get())
        image->SetSprite(goHelpSprite);
}

void RaidHelpCellView::UpdateCell()
{
    StopCountDown();
    auto const& info = data.HelpRaidBossInfo;
    // Every part is drawn once: emptied first, a recycled row would turn its picture off and on again.
    if (!info) {
        SetEmpty();
        return;
    }
    SetStatusImage();
    // The rows of one raid share their boss: its masters are read again only for another raid or chapter.
    std::pair const bossOf { info->RaidId(), info->RaidBossChapterId() };
    if (m_bossShown != bossOf) {
        boss.SetEnemy(info->RaidBossEnemyData());
        NullExtensions::UpdateText(boss.bossNameText.Get(), info->BossName());
        m_bossShown = bossOf;
    }
    SetBossHp();
    auto const& owner = info->OwnerPlayerInfo();
    NullExtensions::UpdateText(ownerText.Get(), owner ? StringExtensions::EscapeRichText(owner->NickName()) : std::string());
    if (auto* image = buttonImage.Get())
        image->SetSprite(info->DamageScore() > 0 ? chaseSprite : goHelpSprite);
    auto const remain = info->RaidBossEscapeRemainSeconds();
    NullExtensions::UpdateText(escapeTimeText.Get(), EscapeText(remain));
    if (remain > 0)
        m_countDown = StartRoutine(WorkingCountDown());
}

platform::engine::Routine RaidHelpCellView::WorkingCountDown()
{
    while (true) {
        co_await platform::engine::WaitSeconds(CountDownSeconds);
        auto const& info = data.HelpRaidBossInfo;
        if (!info)
            co_return;
        auto const remain = info->RaidBossEscapeRemainSeconds();
        NullExtensions::UpdateText(escapeTimeText.Get(), EscapeText(remain));
        if (remain <= 0)
            co_return;
    }
}

void RaidHelpCellView::StopCountDown()
{
    StopRoutine(m_countDown);
    m_countDown = {};
}

void RaidHelpCellView::SetStatusImage()
{
    if (auto const& info = data.HelpRaidBossInfo)
        boss.SetStatusImage(info->BossStatus());
}

void RaidHelpCellView::SetBossHp()
{
    if (auto const& info = data.HelpRaidBossInfo)
        boss.SetBossHp(info->RaidBossHp(), info->RaidBossMaxHp());
}

bool RaidHelpCellView::IsChaseFace() const
{
    auto const* image = buttonImage.Get();
    return image && chaseSprite && image->GetSprite() && image->GetSprite()->name == chaseSprite->name;
}

void RaidHelpCellView::OnCellButtonClick()
{
    if (data.HelpRaidBossInfo && onCellButtonClicked)
        onCellButtonClicked(data.HelpRaidBossInfo->RaidBossUniqueId());
}

}
