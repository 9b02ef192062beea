/*
 * Shows the details of one exchange line and, when the opener supplied an action, a button that
 * starts its exchange. The scene builder binds the parts and the close button, and OnOpen fills
 * them from dialogData. OnOpen settles the buy button before it looks at the line, so the button
 * is right even when no line came. Sales data and cost may be missing; the texts then fall back to
 * empty strings or the free label.
 */
#include "raid/shop/ShopInfoDialog.h"

#include "data/DBTexts.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/player/ShopInfo.h"
#include "foundation/NullExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/shop/ShopRewardIcon.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

void ShopInfoDialog::OnOpen()
{
    auto const& data = dialogData;
    if (auto* buy = buttonBuy.Get()) {
        // Missing data or an empty action hides the button, which is how a row's details open.
        bool const offers = data && data->OnBuyButtonTapped;
        buy->Object().SetActive(offers);
        // Cleared before the new listener is added, so one tap runs one action.
        buy->onClick.RemoveAllListeners();
        if (offers) {
            // The exchange starts after this dialog has gone, as from the row.
            platform::engine::Ref<ShopInfoDialog> self(this);
            // The action is a copy, so running it after Close() does not read dialogData.
            buy->onClick.AddListener([self, action = data->OnBuyButtonTapped] {
                if (auto* dialog = self.Get())
                    dialog->Close();
                action();
            });
        }
    }
    NullExtensions::UpdateText(textButtonBuy.Get(), BuyText);
    if (!data || !data->HasShopInfo())
        return;
    auto const& info = *data->ShopInfo;
    NullExtensions::UpdateActive(goNormalIcon.Get(), false);
    if (auto* icon = rewardIcon.Get()) {
        icon->Object().SetActive(true);
        icon->Setup(info.RewardData(), true, true);
    }
    auto const& sales = info.SalesData();
    // Missing sales data counts as a cost of 0, so such a line hides the price icon and reads as
    // free.
    auto const costCount = sales ? sales->CostCount() : 0;
    auto const cost = info.CostRewardData();
    if (auto* price = imagePriceIcon.Get()) {
        price->Object().SetActive(costCount != 0);
        auto const sprite = cost ? cost->GetSpriteReward() : nullptr;
        // The sprite is dereferenced only when there is one; a missing cost reward or picture
        // passes nullopt.
        NullExtensions::UpdateSprite(price, sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
    }
    NullExtensions::UpdateText(textName.Get(), sales ? sales->Name() : std::string());
    NullExtensions::UpdateText(textDescription.Get(), sales ? sales->Detail() : std::string());
    auto const costName = cost && cost->Name() ? *cost->Name() : std::string();
    // A cost of 30 of an item named Ore reads "Ore ×30", and a cost of 0 gives the coloured free
    // label. Without a name only " ×30" remains.
    NullExtensions::UpdateText(textPriceInfo.Get(),
        costCount != 0 ? costName + " ×" + std::to_string(costCount) : StringExtensions::Coloring(FreeText, Data::DBTexts::ColorCodeRoyalBlue));
}

void ShopInfoDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<ShopInfoDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.goNormalIcon = TemplateBinding::Find(root, Bind::GoNormalIcon);
        dialog.rewardIcon = ShopRewardIcon::Attach(TemplateBinding::Find(root, Bind::RewardIcon), ClassName);
        dialog.imagePriceIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImagePriceIcon);
        dialog.textName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextName);
        dialog.textDescription = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDescription);
        dialog.textPriceInfo = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextPriceInfo);
        dialog.buttonBuy = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonBuy);
        dialog.textButtonBuy = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextButtonBuy);
        auto* self = &dialog;
        // Closing counts as a cancel. The buy button gets no listener here, because whether it has
        // one depends on the data of each opening.
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}
