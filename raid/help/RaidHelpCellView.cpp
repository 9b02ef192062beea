/*
 * Draws one row of the help list and keeps its escape time current. On makes the view once per
 * scene object; SetData stores a row and runs UpdateCell, which writes boss, owner, button face
 * and time, then hands the view to RaidHelpCountDowns while time is left. From there the service
 * calls WorkingCountDown, which touches nothing but the time text. m_bossShown and m_ownerShown
 * remember what is on screen so that a redraw can skip it, and they must be reset whenever those
 * parts are cleared.
 */
#include "raid/help/RaidHelpCellView.h"

#include "data/player/raid/HelpRaidBossInfo.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/help/RaidHelpCountDowns.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// A face missing from the template gives nullopt, which is later handed to the button as it is.
std::optional<platform::ui::Sprite> FaceOf(platform::engine::SceneObject& view, std::string_view path)
{
    auto const* face = TemplateBinding::Find<platform::ui::Image>(&view, path);
    return face ? face->GetSprite() : std::nullopt;
}

}

RaidHelpCellView& RaidHelpCellView::On(platform::engine::SceneObject& view)
{
    // A second call on the same object ends here, so its click listener is added once.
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
    // 600 gives "逃亡まで 10:00"; 0 and -5 give an empty string.
    return remainSeconds > 0 ? EscapePrefix + Pellorin::Utils::GetSecondText(remainSeconds) : std::string();
}

void RaidHelpCellView::Initialize()
{
    // SetData comes through here for every row drawn, so the flag keeps boss.Initialize() to one
    // run per view.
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
    // Left set, this would match when the same owner is drawn next, and the cleared text would
    // stay blank. m_bossShown is reset for the same reason.
    m_ownerShown.reset();
    boss.SetEmpty();
    m_bossShown.reset();
    if (auto* image = buttonImage.Get())
        image->SetSprite(goHelpSprite);
}

void RaidHelpCellView::UpdateCell()
{
    // Stopped before anything else because the early exits below start nothing: a view reused for
    // an empty or escaped row would otherwise tick on from its last one.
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
    ShowOwner(info->OwnerPlayerInfo());
    if (auto* image = buttonImage.Get()) {
        auto const& face = info->DamageScore() > 0 ? chaseSprite : goHelpSprite;
        if (image->GetSprite() != face)
            image->SetSprite(face);
    }
    // Read once, so the text drawn and the choice to count come from the same number.
    auto const remain = info->RaidBossEscapeRemainSeconds();
    ShowEscapeTime(remain);
    if (remain <= 0)
        return;
    if (!IsActiveAndEnabled()) {
        platform::Log::Warning("RaidHelpCellView: '" + Object().Path() + "' is not shown, so its escape is not counted down");
        return;
    }
    platform::engine::GameService<RaidHelpCountDowns>(GetEngine()).Start(*this);
}

bool RaidHelpCellView::WorkingCountDown()
{
    auto const& info = data.HelpRaidBossInfo;
    if (!info)
        return false;
    // The time left is asked for afresh rather than counted down by one, so late frames add up to
    // no error. At 0 the text is emptied before false ends the countdown.
    auto const remain = info->RaidBossEscapeRemainSeconds();
    ShowEscapeTime(remain);
    return remain > 0;
}

void RaidHelpCellView::ShowOwner(std::shared_ptr<Data::RaidPlayerInfo> const& owner)
{
    // Rows of one owner follow one another: the name is escaped again only for another.
    std::string_view const name = owner ? std::string_view(owner->NickName()) : std::string_view();
    // An unset m_ownerShown differs even from an empty name, so a fresh or emptied row still
    // writes its text once.
    if (m_ownerShown == name)
        return;
    m_ownerShown = name;
    NullExtensions::UpdateText(ownerText.Get(), owner ? StringExtensions::EscapeRichText(owner->NickName()) : std::string());
}

// Builds the same text as EscapeText, so the two have to change together.
void RaidHelpCellView::ShowEscapeTime(std::int32_t remainSeconds)
{
    auto* text = escapeTimeText.Get();
    if (!text)
        return;
    m_textBuffer.clear();
    if (remainSeconds > 0)
        m_textBuffer.append(EscapePrefix).append(Pellorin::Utils::GetSecondText(remainSeconds));
    text->SetTextIfChanged(m_textBuffer);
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

// Answers from the picture on the button, compared by sprite name, and not from the damage score.
bool RaidHelpCellView::IsChaseFace() const
{
    auto const* image = buttonImage.Get();
    return image && chaseSprite && image->GetSprite() && image->GetSprite()->name == chaseSprite->name;
}

void RaidHelpCellView::OnCellButtonClick()
{
    // Calling an empty std::function throws, and a row without info has no id to pass.
    if (data.HelpRaidBossInfo && onCellButtonClicked)
        onCellButtonClicked(data.HelpRaidBossInfo->RaidBossUniqueId());
}

}
