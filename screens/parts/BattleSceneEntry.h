#pragma once

#include "screens/parts/Forward.h"

#include <memory>
#include <string>

namespace Brenmar::Net {
class QuestStartResponse;
}

namespace Brenmar::Menu {

// What the hand-off calls of the battle, a room above: once the "Battle"
// scene has loaded and is active, hand it the quest. The battle installs
// its entry at start-up; the plain form has no battle and says so, and the
// hand-off then brings the menus back instead of leaving a covered screen.
class BattleSceneEntry {
public:
    virtual ~BattleSceneEntry() = default;

    // False when no battle took the quest.
    virtual bool LoadScene(std::shared_ptr<Data::QuestChapterData> chapterData, std::string const& transactionId,
        std::shared_ptr<Net::QuestStartResponse const> questStartRes, bool isAutoBattle);

    static BattleSceneEntry& Current();
};

}
