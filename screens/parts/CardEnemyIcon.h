#pragma once

#include "data/master/EnemyData.h"
#include "screens/parts/CardIconBase.h"

namespace Brenmar::Menu {

// An enemy, never icon-only. A long press without a handler opens the
// enemy detail screen (without the tap sound).
class CardEnemyIcon : public CardIconBase<CardEnemyIcon, Data::EnemyData> {
public:
    static constexpr char const* ClassName = "CardEnemyIcon";

    std::shared_ptr<Data::EnemyData> EnemyData;

    void Setup() override;
    void UpdateCardIcon(std::shared_ptr<Data::EnemyData> data) { UpdateIconBase(std::move(data)); }
    void SetupCardEnemyIcon(IconCallback tapped, IconCallback pressed);

    static CardEnemyIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::EnemyData> data, IconCallback tapped,
        IconCallback pressed);
};

}
