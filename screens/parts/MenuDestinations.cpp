/*
 * Opens screens by scene name and answers for screens and dialogs that cannot be opened. A screen
 * goes through one push function, which checks that its scene is registered and then hands it to
 * the menu controller; a dialog goes straight to a warning and has its closing callback run. These
 * are the base class's virtual bodies, used for whatever an installed subclass does not override.
 */
#include "screens/parts/MenuDestinations.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "ui/MenuController.h"

#include <string>

namespace Brenmar::Menu {

namespace {

// Runs onClosed before returning, so a caller must be ready for its continuation to fire inside
// its own Open call. The check matters because calling an empty std::function throws.
void NotInThisBuild(char const* name, std::function<void()> onClosed = {})
{
    platform::Log::Warning(std::string("MenuDestinations: '") + name + "' is not in this build");
    if (onClosed)
        onClosed();
}

// onLoaded is passed on only when there is a controller to take the request; with an unregistered
// scene or no controller it is dropped uncalled. Without a game engine the registration check is
// skipped and the controller is tried directly.
void Push(char const* name, bool isTopMenu, MenuTransition transition, MenuDestinations::LoadedCallback onLoaded = {})
{
    // A screen whose family has not landed answers like a missing dialog.
    if (auto* engine = platform::engine::GameEngine(); engine && !engine->IsSceneRegistered(name))
        NotInThisBuild(name);
    else if (auto* controller = MenuController::Instance())
        controller->StartMenu(name, isTopMenu, transition, std::move(onLoaded));
    else
        platform::Log::Error(std::string("MenuDestinations: no screen stack to open '") + name + "' on");
}

}

// The bool marks a top menu: the footer's five screens and the raid's main menu pass true, the
// rest false.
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
void MenuDestinations::OnEnablePreBattleSceneFlag(MenuBase&) { }
void MenuDestinations::OpenMissionMenu() { Push("MissionMenu", false, MenuTransition::Fade); }
void MenuDestinations::OpenRankingMenu() { Push("RankingMenu", false, MenuTransition::Fade); }
void MenuDestinations::OpenPictureBookMenu() { Push("PictureBookMenu", false, MenuTransition::Fade); }
void MenuDestinations::OpenMailBoxDialog(std::function<void()> onClosed) { NotInThisBuild("MailBoxDialog", std::move(onClosed)); }
void MenuDestinations::OpenRaidMainMenu() { Push("RaidMainMenu", true, MenuTransition::Fade); }
void MenuDestinations::OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const>, std::function<void()> onClosed)
{
    NotInThisBuild("RaidDescriptionDialog", std::move(onClosed));
}
// Without the entry dialog nothing is confirmed, so nothing is sent.
void MenuDestinations::OpenRaidEntryDialog(std::int32_t, std::function<void(bool)> onClosed)
{
    // Written out here because this callback takes a bool, which NotInThisBuild cannot supply.
    platform::Log::Warning("MenuDestinations: 'RaidEntryDialog' is not in this build");
    if (onClosed)
        onClosed(false);
}

MenuDestinations& MenuDestinations::Current()
{
    return platform::engine::InstalledOrNone<MenuDestinations>();
}

}
