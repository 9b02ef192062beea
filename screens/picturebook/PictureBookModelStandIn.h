#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "screens/picturebook/PictureBookModel.h"

namespace Brenmar::Menu {

// The picture-book values of an enemy model, read from its template
// ("PictureBookModelStandIn": "pictureBookDisplayScale", 1 when absent,
// "pictureBookDisplayX", "pictureBookDisplayY"), while the battle's enemy
// controller does not carry them yet.
class PictureBookModelStandIn : public platform::engine::Component
    , public PictureBookModel {
public:
    static constexpr char const* ComponentType = "PictureBookModelStandIn";

    float pictureBookDisplayScale { 1.0f };
    float pictureBookDisplayX { 0.0f };
    float pictureBookDisplayY { 0.0f };

    float PictureBookDisplayScale() const override { return pictureBookDisplayScale; }
    float PictureBookDisplayX() const override { return pictureBookDisplayX; }
    float PictureBookDisplayY() const override { return pictureBookDisplayY; }

    // Adds the template reader to `engine`'s game once.
    static void RegisterReader(platform::engine::Engine& engine);
};

}
