#include "raid/RaidDestinations.h"

#include "raid/entry/RaidDescriptionDialog.h"
#include "raid/entry/RaidDescriptionReader.h"
#include "raid/entry/RaidEntryDialog.h"
#include "platform/core/Log.h"
#include "raid/box/TreasureBoxMenu.h"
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

// The treasure boxes.
void RaidDestinations::OpenTreasureBoxMenu() { TreasureBoxMenu::StartMenu(); }

void RaidDestinations::OpenRaidBossMenuOf(std::int64_t, bool, std::string)
{
    platform::Log::Warning("RaidDestinations: 'RaidBossMenu' is not in this build");
}

void RaidDestinations::OpenRaidBossMenu(std::int64_t raidBossUniqueId, bool isIndividual, std::string backMenuName)
{
    if (auto* raid = dynamic_cast<RaidDestinations*>(&MenuDestinations::Current())) {
        raid->OpenRaidBossMenuOf(raidBossUniqueId, isIndividual, std::move(backMenuName));
        return;
    }
    platform::Log::Warning("RaidDestinations: the raid's destinations are not installed; no boss screen opens");
}

}
