/*
 * Declares the mission screen together with the template paths it is bound from and the state it
 * keeps between redraws. Each mission type has a parallel set of members: a list root, a tab
 * button, a badge, a scroll, a vector of records and a saved offset. The scene builder fills the
 * Refs, OnLoaded attaches the listeners and OnPrepare loads the records, in that order of
 * dependence. After that, currentShowMissionType decides which set is visible, and m_listed
 * whether rows are sorted and redrawn.
 */
#pragma once

#include "data/Forward.h"
#include "data/master/MissionType.h"
#include "foundation/DateTime.h"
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
#include <vector>

namespace Brenmar::Data {
class MissionEventInfo;
class MissionInfo;
class MissionWeeklyInfo;
}

namespace InfiniteScrollUI {
class InfiniteScroll;
}

namespace Brenmar::Menu {

using Data::MissionType;

// The missions: normal, weekly and event lists with waiting rewards first,
// one receive button per row and one for every waiting reward, and a badge
// per tab counting the waiting rewards.
class MissionMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "MissionMenu";
    static constexpr char const* TemplatePath = "Menu/MissionMenu";
    // Paths from the template's root, which must match the names in the template. The badges lie
    // under their tab buttons, so hiding a tab hides its badge as well. `All` gathers each path
    // above it; a new path has to be added there by hand.
    struct Bind {
        static constexpr std::string_view ButtonNormal = "Tabs/ButtonNormal";
        static constexpr std::string_view ButtonWeekly = "Tabs/ButtonWeekly";
        static constexpr std::string_view ButtonEvent = "Tabs/ButtonEvent";
        static constexpr std::string_view BadgeNormal = "Tabs/ButtonNormal/Badge";
        static constexpr std::string_view BadgeWeekly = "Tabs/ButtonWeekly/Badge";
        static constexpr std::string_view BadgeEvent = "Tabs/ButtonEvent/Badge";
        static constexpr std::string_view BadgeNormalCount = "Tabs/ButtonNormal/Badge/TextBadgeCount";
        static constexpr std::string_view BadgeWeeklyCount = "Tabs/ButtonWeekly/Badge/TextBadgeCount";
        static constexpr std::string_view BadgeEventCount = "Tabs/ButtonEvent/Badge/TextBadgeCount";
        static constexpr std::string_view ButtonPresentGetAll = "ButtonPresentGetAll";
        static constexpr std::string_view NormalList = "NormalList";
        static constexpr std::string_view WeeklyList = "WeeklyList";
        static constexpr std::string_view EventList = "EventList";
        static constexpr std::string_view NormalContent = "NormalList/Content";
        static constexpr std::string_view WeeklyContent = "WeeklyList/Content";
        static constexpr std::string_view EventContent = "EventList/Content";
        static constexpr std::array All { ButtonNormal, ButtonWeekly, ButtonEvent, BadgeNormal, BadgeWeekly, BadgeEvent, BadgeNormalCount,
            BadgeWeeklyCount, BadgeEventCount, ButtonPresentGetAll, NormalList, WeeklyList, EventList, NormalContent, WeeklyContent,
            EventContent };
    };
    // Row objects given to each scroll, whatever the number of missions. FillRow decides which
    // mission a row object shows.
    static constexpr std::int32_t PoolSize = 7;
    static constexpr std::int32_t RowSpacing = 10;

    // The root is switched on and off by the count, and the text is written only while the count
    // is above zero. RegisterScene fills this by position, so the two fields must keep their
    // order.
    struct Badge {
        platform::engine::Ref<platform::engine::SceneObject> goRoot;
        platform::engine::Ref<platform::ui::Text> textBageCount;
    };

    static Brenmar::Menu::MenuInfo<MissionMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<MissionMenu>(false); }
    // Pushes the screen with the fade; `onLoaded` gets it once loaded.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::engine::SceneObject> normalList;
    platform::engine::Ref<platform::engine::SceneObject> weeklyList;
    platform::engine::Ref<platform::engine::SceneObject> eventList;
    platform::engine::Ref<platform::ui::Button> buttonNormal;
    platform::engine::Ref<platform::ui::Button> buttonWeekly;
    platform::engine::Ref<platform::ui::Button> buttonEvent;
    platform::engine::Ref<platform::ui::Button> buttonPresentGetAll;
    Badge badgeNormalMission;
    Badge badgeWeeklyMission;
    Badge badgeEventMission;
    platform::engine::Ref<InfiniteScrollUI::InfiniteScroll> infiniteScrollNormal;
    platform::engine::Ref<InfiniteScrollUI::InfiniteScroll> infiniteScrollWeekly;
    platform::engine::Ref<InfiniteScrollUI::InfiniteScroll> infiniteScrollEvent;
    // The filtered and sorted records that row indexes refer to. They share their records with the
    // player's lists, and are replaced whole on each sort, so an index is good only until the next
    // one.
    std::vector<std::shared_ptr<Data::MissionInfo>> missionNormalInfos;
    std::vector<std::shared_ptr<Data::MissionWeeklyInfo>> missionWeeklyInfos;
    std::vector<std::shared_ptr<Data::MissionEventInfo>> missionEventInfos;
    // Scroll offsets as read from AnchoredPosition, not row numbers. They are updated on leaving
    // and when a receive-all answer arrives, and stay at zero until then.
    float missionNormalPosition { 0.0f };
    float missionWeeklyPosition { 0.0f };
    float missionEventPosition { 0.0f };
    // Kept through rebuilds and reloads, so the player stays on the same tab.
    MissionType currentShowMissionType { MissionType::Normal };

    void OnLoaded() override;
    void OnLeaveStart() override;
    platform::engine::Routine OnPrepare() override;
    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return "ミッション"; }
    std::string BackMenuName() const override { return "HomeMenu"; }
    std::string InfoUrl() const override;

    void OnShowMissionListButtonTapped(MissionType type);
    void OnPresentGetAllButtonTapped();

    // Display order and the rows still open at `now` (the server-relative now):
    // waiting first, then not received before received, then the master's
    // sort. Rows without a master row are left out (logged); weekly and
    // event rows only while their limit is after `now`.
    static std::vector<std::shared_ptr<Data::MissionInfo>> FilterAndSortData(std::vector<std::shared_ptr<Data::MissionInfo>> infos);
    // `now` is passed in rather than read inside, so one call judges all its rows against the same
    // moment.
    static std::vector<std::shared_ptr<Data::MissionWeeklyInfo>> FilterAndSortData(std::vector<std::shared_ptr<Data::MissionWeeklyInfo>> infos,
        DateTime now);
    static std::vector<std::shared_ptr<Data::MissionEventInfo>> FilterAndSortData(std::vector<std::shared_ptr<Data::MissionEventInfo>> infos,
        DateTime now);
    // The badge's number: "{0:#,0}", "+99" from 100 on.
    static std::string BadgeText(std::int32_t count);

    // Full build at the saved offsets; ResetMissionInfosAndMissionList is the full build from the
    // top.
    void SetupScrollList();
    void ResetMissionInfos();
    void UpdateMissionList();
    void UpdateReceiveUIParts();
    void ResetMissionInfosAndMissionList();

    // Whether the last mission request succeeded (rows are built only then).
    bool HasMissions() const { return m_listed; }
    // Full rebuilds since the screen opened (expired weekly rows cause them).
    int RebuildCount() const { return m_rebuilds; }

private:
    void SaveOffsets();
    void FillRow(MissionType type, std::int32_t index, platform::engine::SceneObject* item);
    // The arguments are the offsets each scroll starts from; zero is the top.
    void SetupLists(float normal, float weekly, float event);
    void RequestAndBuild(float normal, float weekly, float event);

    // Set from each OnPrepare answer, and set true again by a later successful reload. While
    // false, the display vectors are emptied on a reset and left alone on an update.
    bool m_listed { false };
    // Counts only rebuilds asked for by expiring rows, not the first build or the reload after
    // receiving everything.
    int m_rebuilds { 0 };
    // The frame of the last such rebuild, used to let one through per frame. It starts at -1 so
    // that the first request isn't taken for a repeat.
    std::int64_t m_rebuildFrame { -1 };
};

}
