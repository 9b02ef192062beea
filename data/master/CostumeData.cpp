#include "data/master/CostumeData.h"

#include "platform/core/Current.h"

namespace Brenmar::Data {

SpriteRef CostumeData::GetIcon(SpriteRef defaultSprite, bool autoDefault) const
{
    return platform::Current<MasterSprites>::Get().GetSprite(MasterAssetKind::CostumeIcon, icon, std::move(defaultSprite), autoDefault);
}

void CostumeData::GetPortraitIconAsync(platform::engine::Component* owner, std::function<void(SpriteRef)> done, SpriteRef defaultSprite, bool autoDefault) const
{
    platform::Current<MasterSprites>::Get().GetSpriteAsync(MasterAssetKind::CostumePortrait, pt_icon, owner, std::move(done), std::move(defaultSprite), autoDefault);
}

void CostumeData::GetRigformAsync(platform::engine::Component* owner, std::function<void(ModelRef)> done, ModelRef defaultObject) const
{
    platform::Current<MasterSprites>::Get().GetRigformAsync(sp_asset, owner, std::move(done), std::move(defaultObject));
}

}
