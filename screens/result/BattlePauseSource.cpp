/*
 * Default answers that return empty values and touch nothing, so a caller of Current() can read
 * the source without first checking for a running battle.
 */
#include "screens/result/BattlePauseSource.h"

#include "platform/engine/GameService.h"

namespace Brenmar::Menu {

std::string BattlePauseSource::CurrentChapterName() const { return {}; }

std::vector<std::shared_ptr<Data::DiceRollData>> BattlePauseSource::DiceRollDataList() const { return {}; }

void BattlePauseSource::SetupDiceRollResultLine(Data::DiceRollData const&, platform::engine::SceneObject&) const { }

BattlePauseSource const& BattlePauseSource::Current() { return platform::engine::InstalledOrNone<BattlePauseSource>(); }

}
