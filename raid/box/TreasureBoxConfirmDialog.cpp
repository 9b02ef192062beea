/*
 * Turns the dialog's data into one of its button layouts and records which way of opening the
 * player picked. OnOpen reads cost, key and cancel settings to decide what is visible and how it
 * is labelled. The gem and key handlers write their choice into the shared data before confirming,
 * and OpenType lets the opener read it back afterwards. RegisterScene gives the engine a builder
 * that finds the widgets, loads the key pictures and connects the buttons.
 */
#include "raid/box/TreasureBoxConfirmDialog.h"

#include "foundation/AssetType.h"
#include "foundation/NullExtensions.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/DialogLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

void TreasureBoxConfirmDialog::OnOpen()
{
    // Works on a copy, or on default data when none was given: empty message, cost 0 and no key,
    // which ends as a lone close button. The open type is written to dialogData itself, never to
    // this copy.
    auto const data = dialogData ? *dialogData : TreasureBoxConfirmDialogData();
    NullExtensions::UpdateText(textMessage.Get(), data.Message);
    NullExtensions::UpdateActive(goTitle.Get(), !data.Title.empty());
    NullExtensions::UpdateText(textTitle.Get(), data.Title);
    NullExtensions::UpdateActive(goUseGemButton.Get(), data.Cost > 0);
    NullExtensions::UpdateActive(goUseKeyButton.Get(), data.HasKey);
    NullExtensions::UpdateActive(goPositiveButton.Get(), data.Cost <= 0);
    // Cancel starts hidden and is decided by the branches below: a cost always brings it back,
    // while a plain message shows it only if CanCancel is set.
    NullExtensions::UpdateActive(goCancelButton.Get(), false);
    if (data.Cost > 0) {
        NullExtensions::UpdateActive(goCancelButton.Get(), true);
        NullExtensions::UpdateText(textCost.Get(), Format(CostFormat, data.Cost));
    }
    if (data.HasKey) {
        // Maps key types onto the icon array: 6 gives 0 and 8 gives 2, while 5 gives -1 and 9
        // gives 3, which both fail the range check.
        auto const index = data.KeyType - FirstKeyType;
        // Another key type keeps the template's picture.
        if (index >= 0 && index < static_cast<std::int32_t>(keyIcons.size()))
            ImageExtensions::SetSprite(keyImage.Get(), keyIcons[static_cast<std::size_t>(index)]);
        NullExtensions::UpdateActive(goUseKeyButton.Get(), true);
        NullExtensions::UpdateText(textKeyCost.Get(), KeyCostText);
    }
    // The plain dialog: a question shows "はい" with cancel beside it, a message shows only "閉じる".
    if (!data.HasKey && data.Cost <= 0) {
        NullExtensions::UpdateActive(goCancelButton.Get(), data.CanCancel);
        NullExtensions::UpdateText(textPositiveButton.Get(), data.CanCancel ? "はい" : "閉じる");
    }
}

void TreasureBoxConfirmDialog::OnOpenBoxStateGem()
{
    if (dialogData)
        dialogData->OpenType = Data::TreasureBoxOpenType::Gem;
    // Confirming comes after the write, because the opener's callback reads OpenType once the
    // dialog has been confirmed.
    OnOKButtonTapped();
}

void TreasureBoxConfirmDialog::OnOpenBoxStateItem()
{
    if (dialogData)
        dialogData->OpenType = Data::TreasureBoxOpenType::Item;
    OnOKButtonTapped();
}

Data::TreasureBoxOpenType TreasureBoxConfirmDialog::OpenType() const
{
    // Without data there is nowhere to note a choice, so the answer falls back to Time, the same
    // value a plain confirmation gives.
    return dialogData ? dialogData->OpenType : Data::TreasureBoxOpenType::Time;
}

void TreasureBoxConfirmDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<TreasureBoxConfirmDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to search, so the builder stops before any lookup or
        // click handler.
        if (!root)
            return;
        dialog.goTitle = TemplateBinding::Find(root, Bind::Title);
        dialog.textTitle = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextTitle);
        dialog.textMessage = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextMessage);
        dialog.goPositiveButton = TemplateBinding::Find(root, Bind::ButtonPositive);
        dialog.textPositiveButton = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextPositiveButton);
        dialog.goCancelButton = TemplateBinding::Find(root, Bind::ButtonCancel);
        dialog.goUseGemButton = TemplateBinding::Find(root, Bind::ButtonUseGem);
        dialog.textCost = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCost);
        dialog.goUseKeyButton = TemplateBinding::Find(root, Bind::ButtonUseKey);
        dialog.keyImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::KeyImage);
        dialog.textKeyCost = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextKeyCost);
        // The template's settings name the pictures under the keys "6", "7" and "8", built from
        // FirstKeyType plus the index. Without a template description the three icons stay null.
        if (auto description = PartTemplate::Find(e, TemplatePath)) {
            auto const& settings = PartTemplate::Settings(*description, "keyIcons");
            for (std::size_t i = 0; i < dialog.keyIcons.size(); ++i) {
                auto const name = platform::assets::TemplateFields::String(settings, std::to_string(FirstKeyType + static_cast<int>(i)));
                dialog.keyIcons[i] = ResourceLoader::GetSprite(AssetType::ItemIcon, name);
            }
        }
        // The handlers capture a plain pointer, so they must not outlive the dialog. They sit on
        // buttons under its own panel.
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonPositive, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonUseGem, [self] { self->OnOpenBoxStateGem(); });
        TemplateBinding::OnClick(root, Bind::ButtonUseKey, [self] { self->OnOpenBoxStateItem(); });
    });
}

}
