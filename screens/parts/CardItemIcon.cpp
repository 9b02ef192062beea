/*
 * Builds item icons from a master record or from an owned item, and fills in their picture and
 * count. Both CreateIcon overloads wrap the long press, let the base build the icon and then call
 * Setup, which reads Data, ItemInfo and IsIconOnly. Just the owned-item overload fills ItemInfo,
 * so an icon made from a master record starts with its count hidden.
 */
#include "screens/parts/CardItemIcon.h"

#include "data/player/User.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/audio/AudioManager.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/ImageExtensions.h"

namespace Brenmar::Menu {

std::shared_ptr<Data::ItemInfo> CardItemIcon::OwnOrPreview(std::shared_ptr<Data::ItemData> const& data)
{
    return OwnOrPreviewOf<Data::ItemInfo>(data, [](Data::User const& user, Data::ItemData const& master) { return user.GetItemInfo(master); });
}

void CardItemIcon::OpenDetail(std::shared_ptr<Data::ItemInfo> info)
{
    CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(std::move(info)));
}

std::string CardItemIcon::CountText(std::int32_t count)
{
    return "×" + IntegerExtensions::ToNumString(count);
}

void CardItemIcon::Setup()
{
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::ItemIcon, Data ? Data->AssetId() : std::string());
    if (auto* root = goCountRoot.Get())
        root->SetActive(ItemInfo && !IsIconOnly);
    // Written even while the count root is hidden; without an ItemInfo the count is 0.
    if (auto* text = textCount.Get())
        text->SetText(CountText(ItemInfo ? ItemInfo->Count() : 0));
}

CardItemIcon* CardItemIcon::CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::ItemData> data, bool isIconOnly,
    IconCallback tapped, IconCallback pressed, bool isEnableInfoDialog)
{
    // The record is captured and looked up at the moment of the press, so the dialog gets the
    // player's item as it is then, not as it was when the icon was made.
    auto press = [pressed = std::move(pressed), isEnableInfoDialog, data](CardItemIcon* icon) {
        if (pressed)
            pressed(icon);
        else if (isEnableInfoDialog && data) {
            Audio::AudioManager::OnPlayTapSE();
            OpenDetail(OwnOrPreview(data));
        }
    };
    auto* icon = CardIconBase::CreateIcon(ClassName, parent, data, isIconOnly, Forward(std::move(tapped)), std::move(press));
    if (icon)
        icon->Setup();
    return icon;
}

CardItemIcon* CardItemIcon::CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::ItemInfo> info, bool isIconOnly,
    IconCallback tapped, IconCallback pressed, bool isEnableInfoDialog)
{
    auto press = [pressed = std::move(pressed), isEnableInfoDialog](CardItemIcon* icon) {
        if (pressed)
            pressed(icon);
        else if (isEnableInfoDialog && icon->ItemInfo) {
            Audio::AudioManager::OnPlayTapSE();
            OpenDetail(icon->ItemInfo);
        }
    };
    // A null info passes a null record on to the base.
    auto data = info ? info->ItemData() : nullptr;
    auto* icon = CardIconBase::CreateIcon(ClassName, parent, std::move(data), isIconOnly, Forward(std::move(tapped)), std::move(press));
    if (!icon)
        return nullptr;
    // Must come before Setup, which decides from ItemInfo whether the count shows and what it
    // says.
    icon->ItemInfo = std::move(info);
    icon->Setup();
    return icon;
}

}
