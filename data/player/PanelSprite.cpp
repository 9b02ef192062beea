/*
 * Requests a sprite asynchronously and puts it on an image that may vanish before the sprite
 * arrives.
 */
#include "data/player/PanelSprite.h"

#include "foundation/ResourceLoader.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Brenmar::Data {

void PanelSprite::Update(platform::ui::Image* image, AssetType type, std::string_view assetId)
{
    if (!image)
        return;
    // The callback asks this Ref again instead of using the raw pointer, which may dangle by then.
    platform::engine::Ref<platform::ui::Image> target(image);
    ResourceLoader::GetSpriteAsync(type, assetId, OwnerRef(image), [target](SpritePtr sprite) {
        if (auto* shown = target.Get())
            shown->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
    });
}

}
