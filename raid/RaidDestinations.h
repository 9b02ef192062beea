#pragma once

#include "screens/home/HomeDestinations.h"

namespace Brenmar::Menu {

// The installed destinations with the raid's own dialogs: the home screen's
// description pages and entry confirmation open here.
class RaidDestinations : public HomeDestinations {
public:
    void OpenRaidDescriptionDialog(std::shared_ptr<platform::assets::ObjectTemplate const> descriptionAsset, std::function<void()> onClosed) override;
    void OpenRaidEntryDialog(std::int32_t raidId, std::function<void(bool isConfirmed)> onClosed) override;
};

}
