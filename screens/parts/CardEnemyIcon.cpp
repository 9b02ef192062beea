/*
 * Makes enemy icons and gives a long press its fallback: the screen's handler runs if there is
 * one, otherwise the detail screen opens, provided there is a record.
 */
#include "screens/parts/CardEnemyIcon.h"

#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuDestinations.h"

namespace Brenmar::Menu {

void CardEnemyIcon::Setup()
{
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::EnemyIcon, Data ? Data->asset_id : std::string());
}

void CardEnemyIcon::SetupCardEnemyIcon(IconCallback tapped, IconCallback pressed)
{
    SetupIcon(false, Forward(std::move(tapped)), Forward(std::move(pressed)));
}

CardEnemyIcon* CardEnemyIcon::CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::EnemyData> data, IconCallback tapped,
    IconCallback pressed)
{
    // The detail screen opens without the tap sound.
    auto press = [pressed = std::move(pressed), data](CardEnemyIcon* icon) {
        if (pressed)
            pressed(icon);
        else if (data)
            MenuDestinations::Current().OpenEnemyInfoMenu(data, 0);
    };
    auto* icon = CardIconBase::CreateIcon(ClassName, parent, data, false, std::move(tapped), std::move(press));
    // The base has already run Setup by now, so Setup has to read Data and not this field. The
    // record is moved only here because the handler and the base took copies.
    if (icon)
        icon->EnemyData = std::move(data);
    return icon;
}

}
