/*
 * Fills and wires the confirmation that stands between a tap on an exchange line and the exchange.
 * The scene builder finds the template's parts and stores them on the dialog; OnOpen later writes
 * the line carried by dialogData into them. The two buttons only pass OK or cancel to the dialog's
 * base, so sending the exchange is left to the callback given by whoever opened the dialog.
 */
#include "raid/shop/ShopDialog.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/shop/ShopRewardIcon.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

void ShopDialog::OnOpen()
{
    // Without data or without a line the dialog keeps its template state: icon, texts and layout
    // are all left alone.
    auto const& info = dialogData ? dialogData->ShopInfo : nullptr;
    if (!info)
        return;
    if (auto* icon = rewardIcon.Get())
        icon->Setup(info->RewardData(), true, true);
    // The false asks for the row form of the parts; ShopIcon passes true here for its banners.
    info->UpdateUIParts(shopInfoUIParts, false);
    // The texts changed the panel's measure: lay it out again now, before it shows.
    ApplyLayout();
}

void ShopDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        using platform::ui::Text;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<ShopDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel no part is bound and no button is wired.
        if (!root)
            return;
        dialog.rewardIcon = ShopRewardIcon::Attach(TemplateBinding::Find(root, Bind::RewardIcon), ClassName);
        auto& parts = dialog.shopInfoUIParts;
        parts.TextShopItemName = TemplateBinding::Find<Text>(root, Bind::TextShopItemName);
        parts.TextReplaceCount = TemplateBinding::Find<Text>(root, Bind::TextReplaceCount);
        parts.TextAmount = TemplateBinding::Find<Text>(root, Bind::TextAmount);
        parts.TextCostItemName = TemplateBinding::Find<Text>(root, Bind::TextCostItemName);
        parts.TextCostItemCount = TemplateBinding::Find<Text>(root, Bind::TextCostItemCount);
        parts.GoStock = TemplateBinding::Find(root, Bind::GoStock);
        parts.TextStock = TemplateBinding::Find<Text>(root, Bind::TextStock);
        if (auto* contents = TemplateBinding::Find<platform::ui::RectTransform>(root, "ShopContents"))
            dialog.rebuildLayouts.emplace_back(contents);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonOK, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
