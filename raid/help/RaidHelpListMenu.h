#pragma once

#include "data/player/Countdown.h"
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
class RaidHelpListResponse;
}

namespace Brenmar::Menu {

class RaidHelpScrollController;

// The help list ("救援"): other players' own bosses they asked help against,
// each opening its boss screen. The refresh button reloads the list and
// then rests for ten seconds; the history button opens the battle history.
class RaidHelpListMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RaidHelpListMenu";
    static constexpr char const* TemplatePath = "Menu/RaidHelpListMenu";
    struct Bind {
        static constexpr std::string_view Contents = "Contents";
        static constexpr std::string_view ScrollView = "Contents/ScrollView";
        static constexpr std::string_view EmptyView = "Contents/EmptyView";
        static constexpr std::string_view UpdateButton = "UpdateButton";
        static constexpr std::string_view RaidHistoryListButton = "RaidHistoryListButton";
        static constexpr std::array All { Contents, ScrollView, EmptyView, UpdateButton, RaidHistoryListButton };
    };

    static Brenmar::Menu::MenuInfo<RaidHelpListMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidHelpListMenu>(false); }
    // Pushes the screen with the fade; RaidId is set once it is loaded.
    static void StartMenu(std::int32_t raidId, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::engine::SceneObject> goHelpContents;
    platform::engine::Ref<platform::ui::Button> raidHistoryListButton;
    platform::engine::Ref<platform::ui::Button> updateButton;
    platform::engine::Ref<RaidHelpScrollController> raidHelpScrollController;
    float updateWaitSecond { 10.0f };
    std::int32_t RaidId { 0 };
    // The last answer; none while a refresh is on its way.
    std::shared_ptr<Data::RaidHelpListResponse> raidHelpList;

    void OnLoaded() override;
    platform::engine::Routine OnPrepare() override;
    std::string ScreenName() const override { return "救援"; }

    void SetUI();
    void OnRequestRaidHelpList();
    // Unlocks the refresh button once its rest after the last answer is over;
    // before that it arranges the unlock for the moment it ends.
    void SetInteractableUpdateButton();
    bool IsRefreshing() const { return m_refreshing; }

private:
    void OnRaidBossButtonTapped(std::int64_t raidBossUniqueId);

    // The moment the refresh button may be used again: a deadline rather than
    // a delayed call, so leaving the screen while it rests cannot lose it.
    Data::Countdown m_updateUnlock;
    bool m_refreshing { false };
    platform::engine::RoutineHandle m_unlockLater;
};

}
