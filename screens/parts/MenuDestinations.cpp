#include "screens/parts/MenuDestinations.h"

#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "ui/MenuController.h"

#include <string>

namespace Brenmar::Menu {

namespace {

void Push(char const* name, bool isTopMenu, MenuTransition transition, MenuDestinations::LoadedCallback onLoaded = {})
{
    if (auto* controller = MenuController::Instance())
        controller->StartMenu(name, isTopMenu, transition, std::move(onLoaded));
    else
        platform::Log::Error(std::string("MenuDestinations: no screen stack to open '") + name + "' on");
}

void NotInThisBuild(char const* name, std::function<void()> onClosed = {})
{
    platform::Log::Warning(std::string("MenuDestinations: '") + name + "' is not in this build");
    if (onClosed)
        onClosed();
}

}

void MenuDestinations::OpenOtherMenu() { Push("OtherMenu", false, MenuTransition::Fade); }
void MenuDestinations::OpenShopMenu(bool) { Push("ShopMenu", true, MenuTransition::Fade); }
void MenuDestinations::OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded) { Push("HomeMenu", true, transition, std::move(onLoaded)); }
void MenuDestinations::OpenEditPartyMenu() { Push("EditPartyMenu", true, MenuTransition::Fade); }
void MenuDestinations::OpenEditWardaneMenu() { Push("EditWardaneMenu", true, MenuTransition::Fade); }
void MenuDestinations::OpenTreasureBoxMenu() { Push("TreasureBoxMenu", true, MenuTransition::Fade); }
void MenuDestinations::OpenUnitInfoMenu(std::shared_ptr<Data::UnitInfo>) { Push("UnitInfoMenu", false, MenuTransition::Fade); }
void MenuDestinations::OpenEnemyInfoMenu(std::shared_ptr<Data::EnemyData>, int) { Push("EnemyInfoMenu", false, MenuTransition::Fade); }
void MenuDestinations::OpenRecoveryStaminaDialog() { NotInThisBuild("RecoveryStaminaDialog"); }
void MenuDestinations::OpenEditFavoriteIconDialog() { NotInThisBuild("EditFavoriteIconDialog"); }
void MenuDestinations::OpenEnhanceLevelCapDialog(bool, std::function<void()> onClosed) { NotInThisBuild("EnhanceLevelCapDialog", std::move(onClosed)); }
void MenuDestinations::OpenQuestInfoDialog(std::shared_ptr<Data::QuestChapterInfo>) { NotInThisBuild("QuestInfoDialog"); }
void MenuDestinations::OnEnablePreBattleSceneFlag(MenuBase&) { }

MenuDestinations& MenuDestinations::Current()
{
    return platform::engine::InstalledOrNone<MenuDestinations>();
}

}
