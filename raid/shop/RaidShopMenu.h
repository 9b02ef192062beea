#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class RaidShopInfo;
class RaidShopListResponse;
}

namespace Brenmar::Menu {

class RaidShopScrollController;

// The raid's exchange ("交換所"): raid points for rewards, several at once,
// until the raid's results stop showing. Reloaded at every entry.
class RaidShopMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RaidShopMenu";
    static constexpr char const* TemplatePath = "Menu/RaidShopMenu";
    struct Bind {
        static constexpr std::string_view EndDateText = "EndDateText";
        static constexpr std::string_view PointText = "PointText";
        static constexpr std::string_view ScrollView = "ScrollView";
        static constexpr std::string_view EmptyView = "EmptyView";
        static constexpr std::array All { EndDateText, PointText, ScrollView, EmptyView };
    };

    static Brenmar::Menu::MenuInfo<RaidShopMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidShopMenu>(false); }
    // Pushes the screen with the fade; RaidId is set once it is loaded.
    static void StartMenu(std::int32_t raidId, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::engine::SceneObject> goShopContents;
    platform::engine::Ref<platform::ui::Text> endDateText;
    platform::engine::Ref<platform::ui::Text> pointText;
    platform::engine::Ref<RaidShopScrollController> raidShopScrollController;
    std::int32_t RaidId { 0 };
    // Kept across returns.
    float ScrollPosition { 0.0f };
    // The last answer; none while loading.
    std::shared_ptr<Data::RaidShopListResponse> raidShopList;

    void OnLeaveStart() override;
    platform::engine::Routine OnPrepare() override;
    std::string ScreenName() const override { return "交換所"; }

    void SetUI();
    void SetRaidData();
    void OnRaidShopExchange(std::shared_ptr<Data::RaidShopInfo> info, std::int32_t count);
    // A row's tap: the count dialog, then the exchange when confirmed.
    void OnCellButtonTapped(std::shared_ptr<Data::RaidShopInfo> const& info);

private:
    void OnRaidShopList(std::shared_ptr<Data::RaidShopListResponse> answer);
    void ReloadList();
};

}
