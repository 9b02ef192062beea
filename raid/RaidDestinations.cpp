#include "raid/RaidDestinations.h"

#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/entry/RaidDescriptionReader.h"
#include "raid/entry/RaidEntryDialog.h"
#include "raid/reception/RaidMainMenu.h"
#include "platform/core/Log.h"
#include "ui/MenuController.h"

namespace Brenmar::Menu {

void RaidDestinations::OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed)
{
    auto open = [onClosed = std::move(onClosed)](std::shared_ptr<Data::RaidDescriptionAsset> pages) mutable {
        RaidDescriptionDialog::Open(std::make_shared<RaidDescriptionDialogData>(std::move(pages)), false, {}, {},
            [onClosed = std::move(onClosed)](RaidDescriptionDialog*) {
                if (onClosed)
                    onClosed();
            });
    };
    if (!descriptionAsset) {
        open(nullptr);
        return;
    }
    // The page pictures come from the catalogue: the connecting panel while they load.
    MenuController::ShowConnectingPanel();
    RaidDescriptionReader::Load(*descriptionAsset, [open = std::move(open)](std::shared_ptr<Data::RaidDescriptionAsset> pages) mutable {
        MenuController::HideConnectingPanel();
        open(std::move(pages));
    });
}

void RaidDestinations::OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed)
{
    RaidEntryDialog::Open(std::make_shared<RaidEntryDialogData>(raidId), false, {}, {}, [onClosed = std::move(onClosed)](RaidEntryDialog* dialog) {
        if (onClosed)
            onClosed(!dialog->IsCanceled());
    });
}


void RaidDestinations::OpenRaidMainMenu() { RaidMainMenu::StartMenu(); }

namespace {

void NotInThisBuild(char const* name) { platform::Log::Warning(std::string("MenuDestinations: '") + name + "' is not in this build"); }

}

void RaidDestinations::OpenRaidBossMenu(std::int64_t, bool) { NotInThisBuild("RaidBossMenu"); }
void RaidDestinations::OpenRaidHelpListMenu(std::int32_t) { NotInThisBuild("RaidHelpListMenu"); }
void RaidDestinations::OpenRaidHistoryListMenu(std::int32_t) { NotInThisBuild("RaidHistoryListMenu"); }
void RaidDestinations::OpenRaidRankingMenu(std::int32_t) { NotInThisBuild("RaidRankingMenu"); }
void RaidDestinations::OpenRaidShopMenu(std::int32_t) { NotInThisBuild("RaidShopMenu"); }

RaidDestinations& RaidDestinations::Current()
{
    static RaidDestinations plain;
    auto* installed = dynamic_cast<RaidDestinations*>(&MenuDestinations::Current());
    return installed ? *installed : plain;
}

}
