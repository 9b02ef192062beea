#pragma once

#include "screens/home/HomeDestinations.h"

namespace Brenmar::Menu {

// The installed destinations with the raid's own dialogs: the home screen's
// description pages and entry confirmation open here.
class RaidDestinations : public HomeDestinations {
public:
    void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed) override;
    void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed) override;

    // The shops: the footer's and the header's item shop, and the raid's
    // exchange (the reception opens it with its raid id).
    void OpenShopMenu(bool isShowItem) override;
    virtual void OpenRaidShopMenu(std::int32_t raidId);
};

}
