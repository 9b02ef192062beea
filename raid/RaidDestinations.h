#pragma once

#include "screens/home/HomeDestinations.h"

#include <cstdint>
#include <string>

namespace Brenmar::Menu {

// The installed destinations with the raid's own dialogs: the home screen's
// description pages and entry confirmation open here.
class RaidDestinations : public HomeDestinations {
public:
    void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed) override;
    void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed) override;

    // The treasure boxes.
    void OpenTreasureBoxMenu() override;
    // A raid boss's screen: the installed raid destinations' entry, or a
    // warning while the boss screen is not in this build.
    virtual void OpenRaidBossMenuOf(std::int64_t raidBossUniqueId, bool isIndividual, std::string backMenuName);
    static void OpenRaidBossMenu(std::int64_t raidBossUniqueId, bool isIndividual, std::string backMenuName);
};

}
