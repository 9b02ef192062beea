/*
 * Maps pages counted from 1 onto a zero-based image list; an absent list has 0 pages, so every
 * page is refused.
 */
#include "data/master/RaidDescriptionAsset.h"

namespace Brenmar::Data {

std::int32_t RaidDescriptionAsset::PageCount() const
{
    return descriptionImages ? static_cast<std::int32_t>(descriptionImages->size()) : 0;
}

SpriteRef RaidDescriptionAsset::GetSpriteByPage(std::int32_t page) const
{
    if (page <= 0 || page > PageCount())
        return nullptr;
    return (*descriptionImages)[static_cast<std::size_t>(page - 1)];
}

}
