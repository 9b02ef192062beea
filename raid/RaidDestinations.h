#pragma once

#include "screens/home/HomeDestinations.h"

namespace Brenmar::Menu {

// The installed destinations with the raid's own dialogs: the home screen's
// description pages and entry confirmation open here.
class RaidDestinations : public HomeDestinations {
public:
    void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed) override;
    void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed) override;

    // The reception, and the screens its buttons lead to: until a screen's
    // family lands, its entry logs that it is not in this build.
    void OpenRaidMainMenu() override;
    virtual void OpenRaidBossMenu(std::int64_t raidBossUniqueId, bool isGroupRaid);
    virtual void OpenRaidHelpListMenu(std::int32_t raidId);
    virtual void OpenRaidHistoryListMenu(std::int32_t raidId);
    virtual void OpenRaidRankingMenu(std::int32_t raidId);
    virtual void OpenRaidShopMenu(std::int32_t raidId);
    // The installed raid destinations; a plain set when something else is
    // installed (a test's recorder).
    static RaidDestinations& Current();
};

}
