/*
 * Runs the battle's pause dialog. RegisterScene builds the dialog and binds the template's parts
 * to it, OnOpen fills in the chapter name and the won effects from the current BattlePauseSource,
 * and OnOpened fades the list in. A confirmed retire closes the dialog as not cancelled, and the
 * opener's callback tells this from a plain close by IsCanceled.
 */
#include "screens/result/BattleOptionDialog.h"

#include "data/DBTexts.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/result/BattlePauseSource.h"
#include "ui/DialogLayout.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

void BattleOptionDialog::OnOpen()
{
    auto const& source = BattlePauseSource::Current();
    if (auto* text = textCurrentChapterName.Get())
        text->SetText(source.CurrentChapterName());
    auto* scroll = scrollDiceResultInfoPanel.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    if (content) {
        // The lines stack downwards from the top of the content, first won first.
        float top = 0.0f;
        for (auto const& dice : source.DiceRollDataList()) {
            // A missing effect, like a line that cannot be made, leaves no gap: top grows only
            // once a line is placed.
            if (!dice)
                continue;
            auto* line = PartTemplate::Instantiate(Object().GetEngine(), LineTemplatePath, &content->Object());
            if (!line)
                continue;
            auto* rect = dynamic_cast<platform::ui::RectTransform*>(&line->GetTransform());
            if (rect) {
                rect->SetAnchoredPosition({ 0.0f, -top });
                top += rect->SizeDelta().y;
            }
            source.SetupDiceRollResultLine(*dice, *line);
        }
        // The content gets the summed height, so scrolling ends at the last line; with no lines it
        // is 0. The width stays.
        content->SetSizeDelta({ content->SizeDelta().x, top });
    }
    // Kept invisible until OnOpened starts the fade.
    if (auto* group = scrollCanvasGroup.Get())
        group->SetAlpha(0.0f);
}

void BattleOptionDialog::OnOpened()
{
    // Position 1 is the top, where the effect won first stands.
    if (auto* scroll = scrollDiceResultInfoPanel.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    // The battle's time stands still behind the dialog.
    if (auto* group = scrollCanvasGroup.Get())
        platform::tween::UiTweens::DOFade(*group, 1.0f, ListFadeSeconds).SetUpdate(platform::engine::TimeKind::Unscaled);
}

void BattleOptionDialog::OnQuestRetireButtonTapped()
{
    Audio::AudioManager::OnPlayTapSE();
    // The answer comes later, when this dialog may already be gone; the Ref then tests false and
    // nothing is closed.
    platform::engine::Ref<BattleOptionDialog> self(this);
    MessageDialog::Open(std::make_shared<MessageDialogData>(RetireQuestion, std::nullopt, true), false, {}, {}, [self](MessageDialog* question) {
        // Cancelling the question leaves the pause dialog open. Close(false) means closed as OK,
        // which the opener takes as the retire.
        if (self && !question->IsCanceled())
            self->Close(false);
    });
}

void BattleOptionDialog::OnHelpButtonTapped()
{
    Audio::AudioManager::OnPlayTapSE();
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data::DBTexts::WebPage(HelpPage), true));
}

void BattleOptionDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BattleOptionDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to bind; OnOpen and OnOpened test each Ref before using
        // it.
        if (!root)
            return;
        dialog.textCurrentChapterName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCurrentChapterName);
        dialog.scrollDiceResultInfoPanel = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollDiceResult);
        dialog.scrollCanvasGroup = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::ScrollDiceResult);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonQuestRetire, [self] { self->OnQuestRetireButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonHelp, [self] { self->OnHelpButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}
