#pragma once

#include "screens/result/BattlePauseSource.h"

namespace Brenmar::Battle {

// What the pause dialog reads of the running battle: the chapter and
// section, and the dice faces won so far, each line showing its face's label.
class BattlePauseInfo : public Menu::BattlePauseSource {
public:
    std::string CurrentChapterName() const override;
    std::vector<std::shared_ptr<Data::DiceRollData>> DiceRollDataList() const override;
    void SetupDiceRollResultLine(Data::DiceRollData const& dice, platform::engine::SceneObject& line) const override;
};

}
