#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// What the pause dialog reads of the battle, a room above: the chapter and
// section label, the dice effects won so far, and the battle's result line
// for one of them. The battle installs its source at start-up; the plain
// form has no battle (an empty label, no effects, lines left as laid out).
class BattlePauseSource {
public:
    virtual ~BattlePauseSource() = default;

    // "{0}({1}/{2})": the chapter's name, the current section counted from 1,
    // the number of sections.
    virtual std::string CurrentChapterName() const;
    // The dice effects won in this battle, first won first.
    virtual std::vector<std::shared_ptr<Data::DiceRollData>> DiceRollDataList() const;
    // Sets up one line of the list for `dice`: `line` is a fresh copy of the
    // dialog's line template (BattleOptionDialog::LineBind), already under
    // the list's content.
    virtual void SetupDiceRollResultLine(Data::DiceRollData const& dice, platform::engine::SceneObject& line) const;

    static BattlePauseSource const& Current();
};

}
