/*
 * Draws one present into a reusable cell and passes on a press of its button. Create finds the
 * parts in the template and binds the button; SetData stores the present and the kind of list, and
 * UpdateCell then blanks the cell and fills it again. A press hands the stored present to
 * onCellButtonClicked, which the owner of the cell sets.
 */
#include "screens/presents/MailInfoPanel.h"

#include "data/DB.h"
#include "data/player/MailInfo.h"
#include "foundation/IntegerExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

void Show(platform::engine::Ref<platform::ui::Text> const& text, std::string const& value, bool shown)
{
    if (auto* found = text.Get()) {
        found->SetText(value);
        found->Object().SetActive(shown);
    }
}

}

std::string MailInfoPanel::CountText(std::int32_t count) { return "×" + IntegerExtensions::ToNumString(count); }

void MailInfoPanel::SetData(std::shared_ptr<Data::MailInfo> mailInfo, bool isReceiving)
{
    m_mailInfo = std::move(mailInfo);
    m_isReceiving = isReceiving;
    UpdateCell();
}

void MailInfoPanel::SetEmpty()
{
    for (auto const* text : { &textMessage, &textDescription, &textRewardCount, &textDateTime, &textLimitDateTime })
        Show(*text, {}, true);
    if (auto* button = buttonReceivied.Get())
        button->Object().SetActive(false);
    ImageExtensions::SetSprite(imageRewardIcon.Get(), Data::DB::GetEmptySprite());
}

void MailInfoPanel::UpdateCell()
{
    // Blanked first because the cell may still show another row: without a present it stays blank,
    // and a reward without a sprite keeps the empty sprite instead of the earlier row's picture.
    SetEmpty();
    auto const* mail = m_mailInfo.get();
    if (!mail)
        return;
    if (auto* button = buttonReceivied.Get())
        button->Object().SetActive(m_isReceiving);
    Show(textMessage, mail->Message(), true);
    Show(textRewardCount, CountText(mail->RewardCount()), true);
    // Both dates are optional; an absent one hides its text object, so no label such as the
    // limit's prefix stands there without a date.
    auto const& sent = mail->DateTime();
    Show(textDateTime, sent ? sent->ToString() : std::string(), sent.has_value());
    auto const& limit = mail->LimitDateTime();
    Show(textLimitDateTime, limit ? LimitText(limit->ToString()) : std::string(), limit.has_value());
    auto [sprite, caption] = mail->GetMailSpriteAndDescription();
    if (sprite)
        ImageExtensions::SetSprite(imageRewardIcon.Get(), sprite);
    Show(textDescription, caption.value_or(std::string()), true);
}

void MailInfoPanel::OnReceiveButtonClicked()
{
    if (!m_mailInfo)
        return;
    // Taken first: the handler may redraw this cell with another present.
    auto mail = m_mailInfo;
    // The delegate is copied as well: a redraw by the handler assigns onCellButtonClicked anew,
    // which would destroy the function while it is still running.
    if (auto action = onCellButtonClicked)
        action(mail);
}

MailInfoPanel* MailInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, &parent);
    if (!root)
        return nullptr;
    auto& cell = root->AddComponent<MailInfoPanel>();
    cell.imageRewardIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageRewardIcon);
    cell.textMessage = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextMessage);
    cell.textDescription = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDescription);
    cell.textRewardCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRewardCount);
    cell.textDateTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDateTime);
    cell.textLimitDateTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextLimitDateTime);
    // The raw pointer relies on the button sitting under the root that carries this cell, so that
    // both go away together.
    auto* self = &cell;
    cell.buttonReceivied = TemplateBinding::OnClick(root, Bind::ButtonReceive, [self] { self->OnReceiveButtonClicked(); });
    return &cell;
}

}
