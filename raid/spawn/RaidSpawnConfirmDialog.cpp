/*
 * Builds the raid boss announcement and fills in its text. RegisterScene gives the engine a
 * callback that builds the dialog from its layout and ties labels and buttons to it; OnOpen later
 * writes the sentence into those labels, so the binding has to come first.
 */
#include "raid/spawn/RaidSpawnConfirmDialog.h"

#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

namespace {

void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string value)
{
    // A label that was not bound is skipped, and the rest of the sentence is still written.
    if (auto* label = text.Get())
        label->SetText(std::move(value));
}

}

void RaidSpawnConfirmDialog::OnOpen()
{
    // Without data the dialog still opens, with empty brackets for the name and a time made from 0
    // seconds.
    auto const name = dialogData ? dialogData->RaidBossName : std::string();
    auto const seconds = dialogData ? dialogData->raidBossEscapeSeconds : 0;
    SetText(textBossName, "「" + name + "」");
    SetText(textComeOut, "が出現しました。");
    SetText(textEscape1, "逃亡まで");
    SetText(textEscapeTime, Pellorin::Utils::GetSecondText(seconds));
    SetText(textEscape2, "です。");
}

void RaidSpawnConfirmDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidSpawnConfirmDialog>(e, frame);
        auto* root = frame.panel;
        // With no panel there is nothing to search, so labels and buttons stay unbound.
        if (!root)
            return;
        dialog.textBossName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextBossName);
        dialog.textComeOut = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextComeOut);
        dialog.textEscape1 = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEscape1);
        dialog.textEscapeTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEscapeTime);
        dialog.textEscape2 = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextEscape2);
        // The click handlers keep this plain pointer, so they must not run after the dialog is
        // gone.
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonOK, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
