#include "screens/parts/CardFavoriteIcon.h"

#include "screens/parts/ImageExtensions.h"

namespace Brenmar::Menu {

void CardFavoriteIcon::Setup()
{
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::FavoriteIcon, Data ? Data->AssetId() : std::string());
}

}
