#pragma once

#include "data/master/EquipData.h"
#include "screens/parts/CardIconBase.h"

namespace Brenmar::Menu {

// A trophy: an equipment record shown through the base's own set-up,
// never icon-only, with no default long press.
class CardTrophyIcon : public CardIconBase<CardTrophyIcon, Data::EquipData> {
public:
    static constexpr char const* ClassName = "CardTrophyIcon";

    static CardTrophyIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::EquipData> data, IconCallback tapped,
        IconCallback pressed)
    {
        return CardIconBase::CreateIcon(ClassName, parent, std::move(data), false, std::move(tapped), std::move(pressed));
    }
};

}
