#pragma once

#include "data/master/FavoriteIconData.h"
#include "data/player/FavoriteIconInfo.h"
#include "screens/parts/CardIconBase.h"

namespace Brenmar::Menu {

// A profile (favourite) icon: the picture only; the screen's callbacks
// reach it unchanged and a long press has no default.
class CardFavoriteIcon : public CardIconBase<CardFavoriteIcon, Data::FavoriteIconData> {
public:
    static constexpr char const* ClassName = "CardFavoriteIcon";

    // The owned icon shown, when made from one.
    std::shared_ptr<Data::FavoriteIconInfo> FavoriteIconInfo;

    void Setup() override;
    void UpdateIcon(std::shared_ptr<Data::FavoriteIconData> data) { UpdateIconBase(std::move(data)); }
    void UpdateIcon(std::shared_ptr<Data::FavoriteIconInfo> info);

    static CardFavoriteIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::FavoriteIconData> data, bool isIconOnly,
        IconCallback tapped, IconCallback pressed)
    {
        return CardIconBase::CreateIcon(ClassName, parent, std::move(data), isIconOnly, std::move(tapped), std::move(pressed));
    }
    static CardFavoriteIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::FavoriteIconInfo> info, bool isIconOnly,
        IconCallback tapped, IconCallback pressed);
};

}
