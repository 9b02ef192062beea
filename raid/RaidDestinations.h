#pragma once

#include "screens/home/HomeDestinations.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Brenmar::Menu {

// The installed destinations with the raid's own dialogs: the home screen's
// description pages and entry confirmation open here.
class RaidDestinations : public HomeDestinations {
public:
    void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed) override;
    void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed) override;

    // A group or own boss's screen, pushed; back to `backMenu`, or one screen back without one.
    virtual void OpenRaidBossMenu(std::int64_t raidBossUniqueId, bool isGroup, std::optional<std::string> backMenu);
    // A boss's fight report (damage ranking and rewards), pushed; back as for the boss screen.
    virtual void OpenRaidBossDetailMenu(std::int64_t raidBossUniqueId, std::optional<std::string> backMenu);
    // The shops: the footer's and the header's item shop, and the raid's
    // exchange (the reception opens it with its raid id).
    void OpenShopMenu(bool isShowItem) override;
    virtual void OpenRaidShopMenu(std::int32_t raidId);
    // The reception, and the screens its buttons lead to: until a screen's
    // family lands, its entry logs that it is not in this build.
    void OpenRaidMainMenu() override;
    virtual void OpenRaidHelpListMenu(std::int32_t raidId);
    virtual void OpenRaidHistoryListMenu(std::int32_t raidId);
    virtual void OpenRaidRankingMenu(std::int32_t raidId);
    // The installed raid destinations; a plain set when something else is
    // installed (a test's recorder).
    static RaidDestinations& Current();
    // The treasure boxes.
    void OpenTreasureBoxMenu() override;
};

}
