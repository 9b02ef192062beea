#include "app/StandInBattle.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "screens/parts/BattleSceneEntry.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "ui/MenuController.h"

namespace app {

namespace {

class RetireAtOnce final : public Brenmar::Menu::BattleSceneEntry {
public:
    bool LoadScene(std::shared_ptr<Brenmar::Data::QuestChapterData>, std::string const&, std::shared_ptr<Brenmar::Net::QuestStartResponse const>,
        bool) override
    {
        platform::Log::Warning("StandInBattle: the battle is not in this build; the quest ends as a retire");
        Brenmar::Menu::MenuController::FadeIn(std::nullopt, Brenmar::Menu::BattleSceneHandOff::FadeSeconds, [] {
            Brenmar::Menu::BattleSceneHandOff::UnloadBattleScene(Brenmar::Menu::UnloadBattleParam(Brenmar::Net::QuestEndType::Retire));
        });
        return true;
    }
};

}

void StandInBattle::Register(platform::engine::Engine& engine)
{
    engine.RegisterScene(Brenmar::Menu::BattleSceneHandOff::BattleSceneName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        e.CreateObject("StandInBattle");
    });
    engine.Services().Emplace<Brenmar::Menu::BattleSceneEntry, RetireAtOnce>();
}

}
