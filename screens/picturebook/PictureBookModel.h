#pragma once

#include "platform/assets/Forward.h"
#include "platform/engine/Forward.h"

#include <string>
#include <string_view>

namespace Brenmar::Menu {

// What the enemy detail screen reads from the root of an enemy's model: the
// scale and the offsets it is shown at outside the battle. The battle's enemy
// controller carries these values (its template reader is installed with the
// battle scene at start-up).
class PictureBookModel {
public:
    virtual ~PictureBookModel() = default;

    virtual float PictureBookDisplayScale() const = 0;
    virtual float PictureBookDisplayX() const = 0;
    virtual float PictureBookDisplayY() const = 0;

    // Makes `model` under `root` at its picture-book scale and offsets (scale
    // 1 at the centre, with a warning naming `screen`, when it carries none).
    static platform::engine::SceneObject* Place(platform::engine::Engine& engine, platform::assets::ObjectTemplate const& model,
        platform::engine::SceneObject& root, std::string_view screen, std::string const& assetId);
};

}
