/*
 * Passes a costume's asset ids to the installed MasterSprites, each under its own asset kind. The
 * plain MasterSprites never calls `done`, so a caller must not depend on the callback coming.
 */
#include "data/master/CostumeData.h"

#include "platform/engine/GameService.h"

namespace Brenmar::Data {

SpriteRef CostumeData::GetIcon(SpriteRef defaultSprite, bool autoDefault) const
{
    // An empty `icon` still arrives as a present id, not as none, because the string converts to a
    // filled optional.
    return platform::engine::InstalledOrNone<MasterSprites>().GetSprite(MasterAssetKind::CostumeIcon, icon, std::move(defaultSprite), autoDefault);
}

void CostumeData::GetPortraitIconAsync(platform::engine::Component* owner, std::function<void(SpriteRef)> done, SpriteRef defaultSprite, bool autoDefault) const
{
    platform::engine::InstalledOrNone<MasterSprites>().GetSpriteAsync(MasterAssetKind::CostumePortrait, pt_icon, owner, std::move(done), std::move(defaultSprite), autoDefault);
}

void CostumeData::GetRigformAsync(platform::engine::Component* owner, std::function<void(ModelRef)> done, ModelRef defaultObject) const
{
    platform::engine::InstalledOrNone<MasterSprites>().GetRigformAsync(sp_asset, owner, std::move(done), std::move(defaultObject));
}

}
