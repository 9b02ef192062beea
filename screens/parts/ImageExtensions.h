#pragma once

#include "foundation/AssetType.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"

#include <memory>

#include <string_view>

namespace Brenmar::Menu {

// Puts a sprite, named by asset type and id, on an image once the asset
// loader delivers it; the image owns the load. The last request on an image
// wins: an answer that arrives after a newer request on the same image is
// dropped, so a recycled list cell or an icon given another record never
// ends with the previous record's picture. An image gone by the time the
// answer comes is skipped. (The foundation's Brenmar::ImageExtensions holds
// the colour and visibility helpers.)
class ImageExtensions {
public:
    // The sprite, or the store's empty sprite for an empty, refused or
    // unloadable id.
    static void UpdateSpriteAsync(platform::ui::Image* image, AssetType type, std::string_view assetId);
    // The sprite with the image's object active, or no sprite with it inactive.
    static void UpdateActiveAndSpriteAsync(platform::ui::Image* image, AssetType type, std::string_view assetId);
    // Sets a sprite (none clears it) at once; a load still on its way to
    // the image is dropped when it answers.
    static void SetSprite(platform::ui::Image* image, std::shared_ptr<platform::ui::Sprite const> const& sprite);
};

}
