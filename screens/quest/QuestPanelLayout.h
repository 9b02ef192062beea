/*
 * Fixes the contract between the code and the package templates: which template each copy comes
 * from and by which path each part is found in it. Each template path is followed by a struct of
 * names for that template, and Build and its helpers in the source file look parts up by these
 * names. The paths are relative to the root of one copy, so a name may occur in several structs
 * without clashing. Renaming or moving an object in a template means changing its path here,
 * together with the paths of the objects below it.
 */
#pragma once

#include "platform/engine/Forward.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// Build returns a pointer, so the declaration is enough and users of this header need not include
// the whole panel.
class QuestSelectInfoPanel;

// The quest selection panel from its templates in the package: the panel
// with its four menus, and the group page, chapter page and event row,
// copied once per page or row. Parts are found by path and taps bound here;
// a template missing from the package is logged and builds nothing.
class QuestPanelLayout {
public:
    // Template of the whole panel; Build returns null when it cannot be instantiated.
    static constexpr char const* PanelPath = "Menu/QuestSelectInfoPanel";
    // The parts bound by name path in a copy of the panel.
    struct PanelBind {
        // Parent of all four menus. The fade sits on this object, so whichever menu is active
        // fades with it.
        static constexpr std::string_view Menus = "Menus";
        static constexpr std::string_view TopMenu = "Menus/TopMenu";
        static constexpr std::string_view ButtonMainQuest = "Menus/TopMenu/ButtonMainQuest";
        static constexpr std::string_view ButtonEventQuest = "Menus/TopMenu/ButtonEventQuest";
        static constexpr std::string_view ButtonRankUpQuest = "Menus/TopMenu/ButtonRankUpQuest";
        // Child of the event entry button. It is shown while no event group is open, and its tap
        // is bound separately from that of the button around it.
        static constexpr std::string_view ButtonEventQuestEmpty = "Menus/TopMenu/ButtonEventQuest/ButtonEventQuestEmpty";
        static constexpr std::string_view ButtonRankUpQuestEmpty = "Menus/TopMenu/ButtonRankUpQuest/ButtonRankUpQuestEmpty";
        // Holds the countdown text, so switching this panel off hides the text with it.
        static constexpr std::string_view EventRemainTimePanel = "Menus/TopMenu/ButtonEventQuest/EventRemainTimePanel";
        static constexpr std::string_view EventRemainTimeText = "Menus/TopMenu/ButtonEventQuest/EventRemainTimePanel/EventRemainTimeText";
        static constexpr std::string_view MainQuestMenu = "Menus/MainQuestMenu";
        // Both this menu and the event menu hold a ButtonBackTopMenu; only the full path tells the
        // two apart.
        static constexpr std::string_view MainBackTopMenu = "Menus/MainQuestMenu/ButtonBackTopMenu";
        static constexpr std::string_view MainQuestScroll = "Menus/MainQuestMenu/MainQuestScroll";
        static constexpr std::string_view EventQuestMenu = "Menus/EventQuestMenu";
        static constexpr std::string_view EventBackTopMenu = "Menus/EventQuestMenu/ButtonBackTopMenu";
        // Must carry a ScrollRect: the recycling list and its controller are added to this very
        // object.
        static constexpr std::string_view EventQuestScroll = "Menus/EventQuestMenu/EventQuestScroll";
        // A sibling of the scroll view rather than its child, so it can be shown while the scroll
        // view is hidden.
        static constexpr std::string_view EventQuestEmpty = "Menus/EventQuestMenu/EventQuestEmpty";
        static constexpr std::string_view QuestMenu = "Menus/QuestMenu";
        static constexpr std::string_view ButtonBackQuestMenu = "Menus/QuestMenu/ButtonBackQuestMenu";
        // The quest menu has two headers: this title panel for main and rank-up quests, and the
        // banner panel for event and hard quests. SetQuestMenuHeader shows one and hides the
        // other.
        static constexpr std::string_view QuestHeaderTitlePanel = "Menus/QuestMenu/QuestHeaderTitlePanel";
        static constexpr std::string_view QuestHeaderTitleImage = "Menus/QuestMenu/QuestHeaderTitlePanel/QuestHeaderTitleImage";
        static constexpr std::string_view QuestHeaderTitleText = "Menus/QuestMenu/QuestHeaderTitlePanel/QuestHeaderTitleText";
        static constexpr std::string_view QuestHeaderBannerPanel = "Menus/QuestMenu/QuestHeaderBannerPanel";
        static constexpr std::string_view QuestHeaderBannerImage = "Menus/QuestMenu/QuestHeaderBannerPanel/QuestHeaderBannerImage";
        static constexpr std::string_view QuestHeaderBannerLoadingText = "Menus/QuestMenu/QuestHeaderBannerPanel/QuestHeaderBannerLoadingText";
        // Stands outside both header panels, so the countdown is switched independently of which
        // of them is shown.
        static constexpr std::string_view QuestHeaderRemainTimePanel = "Menus/QuestMenu/QuestHeaderRemainTimePanel";
        static constexpr std::string_view QuestHeaderRemainTimeText = "Menus/QuestMenu/QuestHeaderRemainTimePanel/QuestHeaderRemainTimeText";
        static constexpr std::string_view QuestInfoScroll = "Menus/QuestMenu/QuestInfoScroll";
        // The element type and the length are deduced from the entries, here 27. The list is kept
        // by hand: a new name above must be added here too, or a walk over All misses it. It has
        // to follow the names it uses.
        static constexpr std::array All { Menus, TopMenu, ButtonMainQuest, ButtonEventQuest, ButtonRankUpQuest, ButtonEventQuestEmpty,
            ButtonRankUpQuestEmpty, EventRemainTimePanel, EventRemainTimeText, MainQuestMenu, MainBackTopMenu, MainQuestScroll,
            EventQuestMenu, EventBackTopMenu, EventQuestScroll, EventQuestEmpty, QuestMenu, ButtonBackQuestMenu, QuestHeaderTitlePanel,
            QuestHeaderTitleImage, QuestHeaderTitleText, QuestHeaderBannerPanel, QuestHeaderBannerImage, QuestHeaderBannerLoadingText,
            QuestHeaderRemainTimePanel, QuestHeaderRemainTimeText, QuestInfoScroll };
    };
    // Copied for a main quest group when no earlier page is left to reuse.
    static constexpr char const* MainQuestPanelPath = "Menu/MainQuestPanel";
    // The same, of a group page.
    struct MainPageBind {
        static constexpr std::string_view ButtonMainQuestGroup = "ButtonMainQuestGroup";
        static constexpr std::string_view LoadingPanel = "LoadingPanel";
        // Lies inside LoadingPanel here, whereas the event row has its LoadingText directly under
        // the root.
        static constexpr std::string_view LoadingText = "LoadingPanel/LoadingText";
        static constexpr std::string_view ChapterPanel = "ChapterPanel";
        static constexpr std::string_view ChapterImage = "ChapterPanel/ChapterImage";
        static constexpr std::string_view ImageQuestNew = "ImageQuestNew";
        static constexpr std::string_view ImageQuestClear = "ImageQuestClear";
        // All seven names of a group page, under the same rule as the list of the panel.
        static constexpr std::array All { ButtonMainQuestGroup, LoadingPanel, LoadingText, ChapterPanel, ChapterImage, ImageQuestNew,
            ImageQuestClear };
    };
    // Copied once for each chapter page that the quest menu shows.
    static constexpr char const* QuestInfoPanelPath = "Menu/QuestInfoPanel";
    // The same, of a chapter page.
    struct ChapterPageBind {
        static constexpr std::string_view ButtonQuestInfo = "ButtonQuestInfo";
        static constexpr std::string_view ImageChapter = "ImageChapter";
        static constexpr std::string_view TextName = "TextName";
        static constexpr std::string_view TextCost = "TextCost";
        static constexpr std::string_view ImageQuestNew = "ImageQuestNew";
        static constexpr std::string_view ImageQuestClear = "ImageQuestClear";
        static constexpr std::string_view ImageCondition = "ImageCondition";
        static constexpr std::string_view ScoreRankImage = "ScoreRankImage";
        static constexpr std::string_view ToggleAutoBattle = "ToggleAutoBattle";
        // Child of the toggle, like TextAutoBattle, so both move and hide with it.
        static constexpr std::string_view ImgAutoBattle = "ToggleAutoBattle/ImgAutoBattle";
        static constexpr std::string_view TextAutoBattle = "ToggleAutoBattle/TextAutoBattle";
        // All eleven names of a chapter page; keep it in step with the names above.
        static constexpr std::array All { ButtonQuestInfo, ImageChapter, TextName, TextCost, ImageQuestNew, ImageQuestClear, ImageCondition,
            ScoreRankImage, ToggleAutoBattle, ImgAutoBattle, TextAutoBattle };
    };
    // Copied for the rows of the event list through its cell factory.
    static constexpr char const* EventQuestCellViewPath = "Menu/EventQuestCellView";
    // The same, of an event row.
    struct EventRowBind {
        static constexpr std::string_view ButtonEventQuestGroup = "ButtonEventQuestGroup";
        static constexpr std::string_view LoadingText = "LoadingText";
        static constexpr std::string_view BannerPanel = "BannerPanel";
        static constexpr std::string_view BannerImage = "BannerPanel/BannerImage";
        static constexpr std::string_view RemainTimePanel = "RemainTimePanel";
        // Below RemainTimePanel, so a row without a countdown hides one object and not two.
        static constexpr std::string_view RemainTimeText = "RemainTimePanel/RemainTimeText";
        static constexpr std::string_view ImageQuestNew = "ImageQuestNew";
        static constexpr std::string_view ImageQuestClear = "ImageQuestClear";
        // All eight names of an event row; keep it in step with the names above.
        static constexpr std::array All { ButtonEventQuestGroup, LoadingText, BannerPanel, BannerImage, RemainTimePanel, RemainTimeText,
            ImageQuestNew, ImageQuestClear };
    };

    // Builds the panel under `parent`; it stays invisible until Setup and
    // Show. Null when the package lacks its template.
    static QuestSelectInfoPanel* Build(platform::engine::Engine& engine, platform::engine::SceneObject& parent);
};

}
