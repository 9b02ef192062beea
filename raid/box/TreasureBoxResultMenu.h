#pragma once

#include "data/Forward.h"
#include "data/player/TreasureBoxResultLink.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class ReceiveInfo;
class ShopGetReceiveInfo;
class SpawnRaidBossInfo;
}

namespace Brenmar::Menu {

class ReceiveResultIcon;

// A box opening: its effect fades in and plays, then the rewards fade in and
// the back button shows. The rewards' icons are made before the one merge
// into the player's records, so they tell new cards and top ranks. After a
// spawn the back button leads through the spawn effect and announcement.
class TreasureBoxResultMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "TreasureBoxResultMenu";
    static constexpr char const* TemplatePath = "Menu/TreasureBoxResultMenu";
    struct Bind {
        static constexpr std::string_view TreasureBoxPanel = "TreasureBoxPanel";
        static constexpr std::string_view VfxRoot = "TreasureBoxPanel/VfxRoot";
        static constexpr std::string_view ReceiveResultIconPanel = "ReceiveResultIconPanel";
        static constexpr std::string_view ReceiveResultIconRoot = "ReceiveResultIconPanel/ReceiveResultIconRoot";
        static constexpr std::string_view BackButton = "BackButton";
        static constexpr std::array All { TreasureBoxPanel, VfxRoot, ReceiveResultIconPanel, ReceiveResultIconRoot, BackButton };
    };
    static constexpr float BoxFadeSeconds = 0.5f;
    static constexpr float IconFadeSeconds = 0.25f;
    static constexpr char const* PlayTrigger = "Play";
    // The reward icons and their buttons are named "Reward_0", "Reward_1", … in reading order.
    static constexpr char const* ReceiveIconName = "Reward";

    using LoadedCallback = std::function<void(TreasureBoxResultMenu*)>;

    static Brenmar::Menu::MenuInfo<TreasureBoxResultMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<TreasureBoxResultMenu>(false); }
    static void StartMenu(std::shared_ptr<Data::TreasureBoxData> treasureBoxData, std::shared_ptr<Data::ReceiveInfo> receiveInfo,
        std::shared_ptr<Data::SpawnRaidBossInfo> spawnRaidBossInfo, bool isSpawnRaid, std::string backMenuName, LoadedCallback onLoaded = {});
    static void StartMenu(std::shared_ptr<Data::TreasureBoxData> treasureBoxData, std::shared_ptr<Data::ShopGetReceiveInfo> receiveInfo,
        std::shared_ptr<Data::SpawnRaidBossInfo> spawnRaidBossInfo, bool isSpawnRaid, std::string backMenuName);
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::ui::CanvasGroup> canvasReceiveResultIcon;
    platform::engine::Ref<platform::engine::SceneObject> goReceiveResultIconRoot;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasTreasureBoxPanel;
    platform::engine::Ref<platform::engine::SceneObject> vfxRoot;
    platform::engine::Ref<platform::engine::SceneObject> goBackButton;

    std::shared_ptr<Data::ReceiveInfo> receiveInfo;
    std::shared_ptr<Data::TreasureBoxData> treasureBoxData;
    std::shared_ptr<Data::SpawnRaidBossInfo> spawnRaidBossInfo;
    bool isSpawnRaid { false };
    std::string backMenuName;
    // The icons made, units first, then equipment, skills, items.
    std::vector<platform::engine::Ref<ReceiveResultIcon>> receiveIcons;

    void OnLoaded() override;
    bool HasMenuHeader() const override { return false; }
    bool HasMenuFooter() const override { return false; }

    void OnBackButtonTapped();

private:
    void ShowTreasureBox();
    void OnBoxShown(platform::engine::SceneObject* effect);
    void ShowIcons();
    void CreateReceiveIcons();
};

// What the shops call for an exchanged box: the result screen above.
class TreasureBoxResultScreen : public Data::TreasureBoxResultLink {
public:
    void StartMenu(std::shared_ptr<Data::TreasureBoxData> box, std::shared_ptr<Data::ShopGetReceiveInfo> receive,
        std::shared_ptr<Data::SpawnRaidBossInfo> spawn, bool isSpawnRaid, std::string backMenuName) override;
};

}
