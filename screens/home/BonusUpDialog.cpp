/*
 * Fills the bonus-up dialog from the badge record in its dialog data and keeps its time line
 * current. OnOpen writes the two rate lines once, then calls CountDownStep, whose result decides
 * whether a routine keeps calling it at the panel's interval. The wording of the remaining time
 * comes from BonusUpPanel, so banner and dialog read alike.
 */
#include "screens/home/BonusUpDialog.h"

#include "data/player/BadgeInfo.h"
#include "foundation/TextFormat.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/home/BonusUpPanel.h"
#include "ui/DialogLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

// A rate of "2" makes the second line read が2倍アップ！ with 2倍 coloured; an empty rate leaves just 倍
// there.
std::string BonusUpDialog::ExpUpText(std::string const& rate)
{
    return "全メインクエストの獲得経験値\nが<color=#00FFFF>" + rate + "倍</color>アップ！";
}

std::string BonusUpDialog::MaterialUpText(std::string const& rate)
{
    return "全メインクエストの獲得強化素材\nが<color=#00FFFF>" + rate + "倍</color>アップ！";
}

void BonusUpDialog::OnOpen()
{
    // Stopping the old routine first keeps two countdowns from writing the same text after a
    // second opening.
    StopRoutine(m_countDown);
    m_countDown = {};
    auto const badge = dialogData ? dialogData->BadgeInfo : nullptr;
    auto const rate = badge ? TextFormat::Shortest(badge->BonusRate()) : std::string();
    if (auto* text = expUpText.Get())
        text->SetText(ExpUpText(rate));
    if (auto* text = materialUpText.Get())
        text->SetText(MaterialUpText(rate));
    if (!CountDownStep())
        return;
    // The dialog goes in as a parameter because a coroutine copies its parameters into its frame,
    // whereas a capture would be lost with the temporary lambda once this statement ends.
    m_countDown = StartRoutine([](BonusUpDialog* self) -> platform::engine::Routine {
        do {
            co_await platform::engine::WaitSeconds(BonusUpPanel::CountDownInterval);
        } while (self->CountDownStep());
    }(this));
}

// Reads the record again on each call; at zero or without a record it writes EndedText and returns
// false, which ends the loop.
bool BonusUpDialog::CountDownStep()
{
    auto const badge = dialogData ? dialogData->BadgeInfo : nullptr;
    auto const remain = badge ? badge->BonusLimitRemainSeconds() : 0;
    if (auto* text = remainTimeText.Get())
        text->SetText(remain > 0 ? BonusUpPanel::RemainText(remain) : std::string(EndedText));
    return remain > 0;
}

void BonusUpDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BonusUpDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.expUpText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextExpUp);
        dialog.materialUpText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextMaterialUp);
        dialog.remainTimeText = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRemainTime);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCloseButtonTapped(); });
    });
}

}
