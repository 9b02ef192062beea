#pragma once

// What the master records ask of the asset loader. The first scene installs
// the loader's implementation; without one (tests of this room) the plain
// instance answers every request with no sprite.

#include "data/EditorAsset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::engine {
class Component;
}
namespace platform::assets {
class ObjectTemplate;
}

namespace Brenmar::Data {

using SpriteRef = std::shared_ptr<Sprite>;
// A rigform as the loader hands it over: the object template to instantiate.
using ModelRef = std::shared_ptr<platform::assets::ObjectTemplate const>;

// The loader's asset kinds that master records name, spelled as the loader spells them.
enum class MasterAssetKind : std::int32_t {
    UnitIcon,
    SkillIcon,
    EquipIcon,
    ItemIcon,
    FavoriteIcon,
    TreasureBoxIcon,
    CostumeIcon,
    CostumePortrait,
    CostumeRigform,
};

class MasterSprites {
public:
    virtual ~MasterSprites() = default;

    // A synchronous load; a missing id (none) is passed on as it is, and the
    // loader answers `fallback` or the empty sprite by its own rule.
    virtual SpriteRef GetSprite(MasterAssetKind, std::optional<std::string> const& /*assetId*/, SpriteRef /*fallback*/, bool /*autoDefault*/) { return {}; }
    // An asynchronous load whose handle is released with `owner`.
    virtual void GetSpriteAsync(MasterAssetKind, std::optional<std::string> const& /*assetId*/, platform::engine::Component* /*owner*/,
        std::function<void(SpriteRef)> /*done*/, SpriteRef /*fallback*/, bool /*autoDefault*/) { }
    virtual void GetRigformAsync(std::optional<std::string> const& /*assetId*/, platform::engine::Component* /*owner*/,
        std::function<void(ModelRef)> /*done*/, ModelRef /*fallback*/) { }
};

}
