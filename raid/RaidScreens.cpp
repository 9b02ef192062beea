#include "raid/RaidScreens.h"

#include "platform/engine/Engine.h"
#include "raid/RaidDestinations.h"
#include "raid/RaidView.h"
#include "raid/boss/RaidBossDetailMenu.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/boss/RaidQuestInfoDialog.h"
#include "data/player/TreasureBoxResultLink.h"
#include "raid/box/TreasureBoxConfirmDialog.h"
#include "raid/box/TreasureBoxMenu.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/help/RaidHelpListMenu.h"
#include "raid/history/RaidHistoryListMenu.h"
#include "raid/parts/RaidRecoveryStaminaDialog.h"
#include "raid/ranking/RaidRankingMenu.h"
#include "raid/shop/RaidShopDialog.h"
#include "raid/shop/RaidShopMenu.h"
#include "raid/shop/ShopDialog.h"
#include "raid/shop/ShopInfoDialog.h"
#include "raid/shop/ShopMenu.h"
#include "raid/reception/RaidHomeButtonController.h"
#include "raid/reception/RaidMainMenu.h"
#include "raid/reception/RaidRankingRewardDialog.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "screens/home/RaidHomeButton.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/ScreenViews.h"

namespace Brenmar::Menu {

void RaidScreens::Register(platform::engine::Engine& engine)
{
    RaidDescriptionDialog::RegisterScene(engine);
    RaidEntryDialog::RegisterScene(engine);
    RaidRecoveryStaminaDialog::RegisterScene(engine);
    RaidSpawnResultDialog::RegisterScene(engine);
    RaidSpawnConfirmDialog::RegisterScene(engine);
    RaidBossMenu::RegisterScene(engine);
    RaidQuestInfoDialog::RegisterScene(engine);
    ShopMenu::RegisterScene(engine);
    ShopInfoDialog::RegisterScene(engine);
    ShopDialog::RegisterScene(engine);
    RaidShopMenu::RegisterScene(engine);
    RaidShopDialog::RegisterScene(engine);
    RaidMainMenu::RegisterScene(engine);
    RaidRankingRewardDialog::RegisterScene(engine);
    // Home's raid button shows the phase and the next countdown.
    engine.Services().Emplace<RaidHomeButton, RaidHomeButtonFace>();
    // The treasure boxes; the shops' exchanged boxes reach the result screen through the link.
    TreasureBoxMenu::RegisterScene(engine);
    TreasureBoxConfirmDialog::RegisterScene(engine);
    TreasureBoxResultMenu::RegisterScene(engine);
    engine.Services().Emplace<Data::TreasureBoxResultLink, TreasureBoxResultScreen>();
    // The help list and the battle history.
    RaidHelpListMenu::RegisterScene(engine);
    RaidHistoryListMenu::RegisterScene(engine);
    // The raid's standings.
    RaidRankingMenu::RegisterScene(engine);
    // A boss's fight report, from the boss screen and the history.
    RaidBossDetailMenu::RegisterScene(engine);
    ScreenViews::Register(engine, "raid", RaidView::Describe);
    // Over the home family's entries, which these derive from.
    engine.Services().Emplace<MenuDestinations, RaidDestinations>();
}

}
