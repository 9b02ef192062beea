/*
 * Turns a master record's asset kind and optional id into a ResourceLoader request. The sprite
 * calls translate the kind through one constant table, while the rigform call has a fixed type.
 * Nothing is kept between calls: callbacks and fallbacks are moved on to the loader, which does
 * the loading and the answering.
 */
#include "app/LoaderMasterSprites.h"

#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"

#include <array>
#include <utility>

namespace app {

namespace {

using Brenmar::AssetType;
using Brenmar::Data::MasterAssetKind;

// Each kind a master record names, as the loader files it.
constexpr std::array<std::pair<MasterAssetKind, AssetType>, 9> Kinds { {
    { MasterAssetKind::UnitIcon, AssetType::UnitIcon },
    { MasterAssetKind::SkillIcon, AssetType::SkillIcon },
    { MasterAssetKind::EquipIcon, AssetType::EquipIcon },
    { MasterAssetKind::ItemIcon, AssetType::ItemIcon },
    { MasterAssetKind::FavoriteIcon, AssetType::FavoriteIcon },
    { MasterAssetKind::TreasureBoxIcon, AssetType::TreasureBoxIcon },
    { MasterAssetKind::CostumeIcon, AssetType::CostumeIcon },
    { MasterAssetKind::CostumePortrait, AssetType::CostumePortrait },
    { MasterAssetKind::CostumeRigform, AssetType::CostumeRigform },
} };

// Searches the table in order, so ItemIcon is found at the fourth row. A new kind needs a row
// there and a higher array size: without the row it would fall through to Model.
AssetType TypeOf(MasterAssetKind kind)
{
    for (auto const& [masterKind, type] : Kinds) {
        if (masterKind == kind)
            return type;
    }
    // Every kind is in the table; the loader refuses a sprite of this type.
    return AssetType::Model;
}

}

Brenmar::Data::SpriteRef LoaderMasterSprites::GetSprite(
    MasterAssetKind kind, std::optional<std::string> const& assetId, Brenmar::Data::SpriteRef fallback, bool autoDefault)
{
    // A missing id reads as an empty one: the loader answers the default by its rule.
    return Brenmar::ResourceLoader::GetSprite(TypeOf(kind), assetId.value_or(""), std::move(fallback), autoDefault);
}

// The owner is wrapped in an OwnerRef before it goes to the loader, and the result arrives through
// done instead of a return value.
void LoaderMasterSprites::GetSpriteAsync(MasterAssetKind kind, std::optional<std::string> const& assetId, platform::engine::Component* owner,
    std::function<void(Brenmar::Data::SpriteRef)> done, Brenmar::Data::SpriteRef fallback, bool autoDefault)
{
    Brenmar::ResourceLoader::GetSpriteAsync(TypeOf(kind), assetId.value_or(""), Brenmar::OwnerRef(owner), std::move(done), std::move(fallback), autoDefault);
}

// Takes no kind, because the rigform type is named directly and the table is not consulted.
void LoaderMasterSprites::GetRigformAsync(std::optional<std::string> const& assetId, platform::engine::Component* owner,
    std::function<void(Brenmar::Data::ModelRef)> done, Brenmar::Data::ModelRef fallback)
{
    Brenmar::ResourceLoader::GetRigformAsync(AssetType::CostumeRigform, assetId.value_or(""), Brenmar::OwnerRef(owner), std::move(done), std::move(fallback));
}

}
