/*
 * Turns requests to open a raid screen or dialog into calls on the class that shows it, so callers
 * need only the destinations object. Menu entries pass their arguments on to a StartMenu, though
 * the item shop is first looked for on screen. The two dialog entries wrap the caller's callback,
 * so that it gets a plain answer instead of a dialog pointer. Current finds the installed set
 * through MenuDestinations, where RaidScreens::Register puts it.
 */
#include "raid/RaidDestinations.h"

#include "platform/core/Log.h"
#include "raid/boss/RaidBossDetailMenu.h"
#include "raid/boss/RaidBossMenu.h"
#include "raid/box/TreasureBoxMenu.h"
#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/entry/RaidDescriptionReader.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/help/RaidHelpListMenu.h"
#include "raid/history/RaidHistoryListMenu.h"
#include "raid/ranking/RaidRankingMenu.h"
#include "raid/reception/RaidMainMenu.h"
#include "raid/shop/RaidShopMenu.h"
#include "raid/shop/ShopMenu.h"
#include "ui/MenuController.h"

namespace Brenmar::Menu {

void RaidDestinations::OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed)
{
    // Both paths below end here. The callback is moved on into the dialog, so this lambda is good
    // for one call, and `mutable` is what allows the move.
    auto open = [onClosed = std::move(onClosed)](std::shared_ptr<Data::RaidDescriptionAsset> pages) mutable {
        RaidDescriptionDialog::Open(std::make_shared<RaidDescriptionDialogData>(std::move(pages)), false, {}, {},
            [onClosed = std::move(onClosed)](RaidDescriptionDialog*) {
                if (onClosed)
                    onClosed();
            });
    };
    // Without an asset there is nothing to load: the dialog opens at once with null pages and the
    // connecting panel is left alone.
    if (!descriptionAsset) {
        open(nullptr);
        return;
    }
    // The page pictures come from the catalogue: the connecting panel while they load.
    MenuController::ShowConnectingPanel();
    RaidDescriptionReader::Load(*descriptionAsset, [open = std::move(open)](std::shared_ptr<Data::RaidDescriptionAsset> pages) mutable {
        // Hidden before the dialog opens and whether or not pages came, to match the
        // ShowConnectingPanel above.
        MenuController::HideConnectingPanel();
        open(std::move(pages));
    });
}

void RaidDestinations::OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed)
{
    RaidEntryDialog::Open(std::make_shared<RaidEntryDialogData>(raidId), false, {}, {}, [onClosed = std::move(onClosed)](RaidEntryDialog* dialog) {
        // The callback may be empty. A cancelled dialog reports false, any other close true.
        if (onClosed)
            onClosed(!dialog->IsCanceled());
    });
}

void RaidDestinations::OpenRaidBossMenu(std::int64_t raidBossUniqueId, bool isGroup, std::optional<std::string> backMenu)
{
    RaidBossMenu::StartMenu(raidBossUniqueId, isGroup, std::move(backMenu));
}

void RaidDestinations::OpenRaidBossDetailMenu(std::int64_t raidBossUniqueId, std::optional<std::string> backMenu)
{
    RaidBossDetailMenu::StartMenu(raidBossUniqueId, std::move(backMenu));
}

void RaidDestinations::OpenShopMenu(bool isShowItem)
{
    // The shop is a top menu: shown already, it switches its list instead of opening again.
    auto* controller = MenuController::Instance();
    // A missing controller and a current menu of another type both give null and go on to
    // StartMenu.
    if (auto* shop = controller ? dynamic_cast<ShopMenu*>(controller->GetCurrentMenu()) : nullptr) {
        shop->ShowList(isShowItem);
        return;
    }
    ShopMenu::StartMenu({}, isShowItem);
}

void RaidDestinations::OpenRaidShopMenu(std::int32_t raidId) { RaidShopMenu::StartMenu(raidId); }

void RaidDestinations::OpenRaidMainMenu() { RaidMainMenu::StartMenu(); }

// The help list and the battle history.
void RaidDestinations::OpenRaidHelpListMenu(std::int32_t raidId) { RaidHelpListMenu::StartMenu(raidId); }
void RaidDestinations::OpenRaidHistoryListMenu(std::int32_t raidId) { RaidHistoryListMenu::StartMenu(raidId); }

// The raid's standings.
void RaidDestinations::OpenRaidRankingMenu(std::int32_t raidId) { RaidRankingMenu::StartMenu(raidId); }

RaidDestinations& RaidDestinations::Current()
{
    // Used when the cast below fails; built once, on the first call, so callers need no null
    // check.
    static RaidDestinations plain;
    auto* installed = dynamic_cast<RaidDestinations*>(&MenuDestinations::Current());
    return installed ? *installed : plain;
}

// The treasure boxes.
void RaidDestinations::OpenTreasureBoxMenu() { TreasureBoxMenu::StartMenu(); }

}
