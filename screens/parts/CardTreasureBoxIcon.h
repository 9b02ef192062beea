#pragma once

#include "data/master/TreasureBoxData.h"
#include "screens/parts/CardIconBase.h"

namespace Brenmar::Menu {

// A treasure box master record, where droppable boxes are listed (the
// chapter information dialog, the raid's box screen).
class CardTreasureBoxIcon : public CardIconBase<CardTreasureBoxIcon, Data::TreasureBoxData> {
public:
    static constexpr char const* ClassName = "CardTreasureBoxIcon";

    void Setup() override;
    // The tap sound and the box's page in the web page dialog; nothing for a box without a page.
    void OnInfoButtonTapped();

    static CardTreasureBoxIcon* CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::TreasureBoxData> data, bool isIconOnly,
        IconCallback tapped, IconCallback pressed);
};

}
