#pragma once

#include "foundation/AssetType.h"
#include "platform/ui/Forward.h"

#include <string_view>

namespace Brenmar::Data {

// Puts the sprite of an asset on a panel's image once the loader delivers it
// (the empty sprite for a missing one); the image owns the load, so an image
// gone by then is skipped.
class PanelSprite {
public:
    static void Update(platform::ui::Image* image, AssetType type, std::string_view assetId);
};

}
