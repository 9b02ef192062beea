#pragma once

// The treasure-box result screen, which shows a box's contents, applies its
// cards and items and announces a raid boss it spawned. It belongs to the
// raid room, which installs its implementation at start-up; without one the
// caller applies the receipt itself (see ShopInfo::OnShopGet).

#include "data/Forward.h"

#include <memory>
#include <string>

namespace Brenmar::Data {

class ShopGetReceiveInfo;
class SpawnRaidBossInfo;

class TreasureBoxResultLink {
public:
    virtual ~TreasureBoxResultLink() = default;

    // Opens the result screen for an exchanged box; `backMenuName` is the
    // screen it returns to when no boss was spawned.
    virtual void StartMenu(std::shared_ptr<TreasureBoxData> box, std::shared_ptr<ShopGetReceiveInfo> receive,
        std::shared_ptr<SpawnRaidBossInfo> spawn, bool isSpawnRaid, std::string backMenuName) = 0;
};

}
