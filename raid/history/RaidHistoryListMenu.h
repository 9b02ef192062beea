/*
 * Declares the battle history screen and the state it carries between visits. The chosen tab, both
 * scroll positions and the last response are members of the menu, so they last as long as the menu
 * object does. Preparation requests the records anew on each visit, while tab and positions are
 * taken over from the visit before. The references to template parts are set once, when the scene
 * is built, and may be empty if a part was not found.
 */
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
class RaidHistoryListResponse;
}

namespace Brenmar::Menu {

class RaidHistoryScrollController;

// The battle history ("戦闘履歴"): the group bosses fought on the first tab,
// the individual ones (own and helped) on the second, each row opening the
// boss's detail. The tab and both positions survive a return.
class RaidHistoryListMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RaidHistoryListMenu";
    static constexpr char const* TemplatePath = "Menu/RaidHistoryListMenu";
    // Paths from the template's root. Everything sits under Contents, so hiding that one object
    // hides tabs, lists and empty views together when there is no response.
    struct Bind {
        static constexpr std::string_view Contents = "Contents";
        static constexpr std::string_view GroupTabPanel = "Contents/GroupTabPanel";
        static constexpr std::string_view GroupScrollView = "Contents/GroupTabPanel/ScrollView";
        static constexpr std::string_view GroupEmptyView = "Contents/GroupTabPanel/EmptyView";
        static constexpr std::string_view IndividualTabPanel = "Contents/IndividualTabPanel";
        static constexpr std::string_view IndividualScrollView = "Contents/IndividualTabPanel/ScrollView";
        static constexpr std::string_view IndividualEmptyView = "Contents/IndividualTabPanel/EmptyView";
        static constexpr std::string_view GroupTabButton = "Contents/GroupTabButton";
        static constexpr std::string_view GroupTabButtonUnselect = "Contents/GroupTabButtonUnselect";
        static constexpr std::string_view IndividualTabButton = "Contents/IndividualTabButton";
        static constexpr std::string_view IndividualTabButtonUnselect = "Contents/IndividualTabButtonUnselect";
        static constexpr std::array All { Contents, GroupTabPanel, GroupScrollView, GroupEmptyView, IndividualTabPanel, IndividualScrollView,
            IndividualEmptyView, GroupTabButton, GroupTabButtonUnselect, IndividualTabButton, IndividualTabButtonUnselect };
    };
    // Tabs are counted from 1, so a default 0 is not a tab; OnTabButtonTapped turns it into the
    // group tab.
    static constexpr std::int32_t GroupTab = 1;
    static constexpr std::int32_t IndividualTab = 2;

    // The type is written with its namespace because inside this class the plain name MenuInfo
    // means this function.
    static Brenmar::Menu::MenuInfo<RaidHistoryListMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidHistoryListMenu>(false); }
    // Pushes the screen with the fade; RaidId is set once it is loaded.
    static void StartMenu(std::int32_t raidId, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::engine::SceneObject> goHistoryContents;
    platform::engine::Ref<platform::engine::SceneObject> groupRaidTabPanel;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidTabPanel;
    // Selected and unselected form of the same tab button; SetTab shows one and hides the other.
    platform::engine::Ref<platform::engine::SceneObject> groupRaidTabBtnObj;
    platform::engine::Ref<platform::engine::SceneObject> groupRaidTabBtnObjUnselect;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidTabBtnObj;
    platform::engine::Ref<platform::engine::SceneObject> individualRaidTabBtnObjUnselect;
    // One controller per tab, both of the same type, each with its own scroll view and empty view.
    // SetUI and OnLeaveStart skip a controller that is missing.
    platform::engine::Ref<RaidHistoryScrollController> groupRaidHistoryScrollController;
    platform::engine::Ref<RaidHistoryScrollController> individualRaidHistoryScrollController;
    // Read by OnPrepare for the request, so it must be set before the screen prepares; StartMenu
    // does so in its loaded callback.
    std::int32_t RaidId { 0 };
    std::int32_t TabIndex { GroupTab };
    // Normalized positions, where 0.5 is half way and 1 the end of the list. Written when the
    // screen is left and read by SetUI on the next fill, so a change made in between takes effect
    // only through SetUI.
    float GroupRaidScrollPosition { 0.0f };
    float IndividualRaidScrollPosition { 0.0f };
    // Null before the first answer and after a failed one; SetUI takes that as the sign to hide
    // the contents.
    std::shared_ptr<Data::RaidHistoryListResponse> raidHistoryList;

    platform::engine::Routine OnPrepare() override;
    void OnLeaveStart() override;
    std::string ScreenName() const override { return "戦闘履歴"; }

    void OnTabButtonTapped(std::int32_t tabIndex);
    // Changes visibility alone and leaves the rows as they are, while SetUI fills rows and does
    // not touch the tab.
    void SetTab();
    void SetUI();

private:
    void OnRaidBossDetailButtonTapped(std::int64_t raidBossUniqueId);
};

}
