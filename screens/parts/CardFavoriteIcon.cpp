/*
 * Shows a profile icon's picture from an owned icon or a master record; an owned icon is first
 * reduced to its master record.
 */
#include "screens/parts/CardFavoriteIcon.h"

#include "screens/parts/ImageExtensions.h"

namespace Brenmar::Menu {

void CardFavoriteIcon::Setup()
{
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::FavoriteIcon, Data ? Data->AssetId() : std::string());
}

void CardFavoriteIcon::UpdateIcon(std::shared_ptr<Data::FavoriteIconInfo> info)
{
    UpdateIconBase(info ? info->FavoriteIconData() : nullptr);
    // Moved last, because the line above still reads the master record from it.
    FavoriteIconInfo = std::move(info);
}

CardFavoriteIcon* CardFavoriteIcon::CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::FavoriteIconInfo> info, bool isIconOnly,
    IconCallback tapped, IconCallback pressed)
{
    // The second argument's type picks the master-record overload, so this does not call itself.
    auto* icon = CreateIcon(parent, info ? info->FavoriteIconData() : nullptr, isIconOnly, std::move(tapped), std::move(pressed));
    if (icon)
        icon->FavoriteIconInfo = std::move(info);
    return icon;
}

}
