/*
 * Declares a panel of three ranking tables together with the node paths its pieces are found by.
 * Bind gathers those paths, and the fields after it hold references to the tabs, the lists and the
 * parts of the player's own lines. Data enters through Setup as one shared answer, and a tab tap
 * enters through OnTabButtonTapped as an index. The chosen tab and the list positions sit in plain
 * fields between calls, and SetTab and SaveScrollPosition take no arguments because they work on
 * that state. Build is the static way in, so it comes before the other calls.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
// A forward declaration is enough because Setup takes the answer through a shared_ptr reference.
// Code that reads the answer needs the full class.
class RaidRankingListResponse;
}

namespace Brenmar::Menu {

class RaidRankingScrollController;

// The ranking tab of the raid's ranking screen: the personal, in-group and
// group rankings, each with the player's own line, one shown at a time.
// The tab and the three list positions outlive a return to the screen.
class RaidRankingPanelController : public platform::engine::Component {
public:
    // Paths from the screen template's root.
    struct Bind {
        // The paths below repeat this prefix because they start at the template's root, not at
        // this node. Renaming the node in the template therefore means changing the whole block.
        static constexpr std::string_view Root = "RankingPanel";
        // A tab is two sibling nodes, one for its selected look and one for its unselected look,
        // so both paths are needed to switch it.
        static constexpr std::string_view ScoreTab = "RankingPanel/Tabs/ScoreTab";
        static constexpr std::string_view ScoreTabUnselect = "RankingPanel/Tabs/ScoreTabUnselect";
        static constexpr std::string_view GroupScoreTab = "RankingPanel/Tabs/GroupScoreTab";
        static constexpr std::string_view GroupScoreTabUnselect = "RankingPanel/Tabs/GroupScoreTabUnselect";
        static constexpr std::string_view GroupTab = "RankingPanel/Tabs/GroupTab";
        static constexpr std::string_view GroupTabUnselect = "RankingPanel/Tabs/GroupTabUnselect";
        // The three panels share one layout: a MyLine with rank, group and score, then ScrollView,
        // EmptyView and StoredView. A constant's name is the panel's prefix followed by the node's
        // name.
        static constexpr std::string_view ScorePanel = "RankingPanel/ScorePanel";
        static constexpr std::string_view ScoreRankText = "RankingPanel/ScorePanel/MyLine/RankText";
        static constexpr std::string_view ScoreRankImage = "RankingPanel/ScorePanel/MyLine/RankImage";
        static constexpr std::string_view ScoreRankImageLight = "RankingPanel/ScorePanel/MyLine/RankImageLight";
        static constexpr std::string_view ScoreGroupText = "RankingPanel/ScorePanel/MyLine/GroupText";
        static constexpr std::string_view ScoreScoreText = "RankingPanel/ScorePanel/MyLine/ScoreText";
        static constexpr std::string_view ScoreList = "RankingPanel/ScorePanel/ScrollView";
        static constexpr std::string_view ScoreEmpty = "RankingPanel/ScorePanel/EmptyView";
        static constexpr std::string_view ScoreStored = "RankingPanel/ScorePanel/StoredView";
        static constexpr std::string_view GroupScorePanel = "RankingPanel/GroupScorePanel";
        static constexpr std::string_view GroupScoreRankText = "RankingPanel/GroupScorePanel/MyLine/RankText";
        static constexpr std::string_view GroupScoreRankImage = "RankingPanel/GroupScorePanel/MyLine/RankImage";
        static constexpr std::string_view GroupScoreRankImageLight = "RankingPanel/GroupScorePanel/MyLine/RankImageLight";
        static constexpr std::string_view GroupScoreGroupText = "RankingPanel/GroupScorePanel/MyLine/GroupText";
        static constexpr std::string_view GroupScoreScoreText = "RankingPanel/GroupScorePanel/MyLine/ScoreText";
        static constexpr std::string_view GroupScoreList = "RankingPanel/GroupScorePanel/ScrollView";
        static constexpr std::string_view GroupScoreEmpty = "RankingPanel/GroupScorePanel/EmptyView";
        static constexpr std::string_view GroupScoreStored = "RankingPanel/GroupScorePanel/StoredView";
        static constexpr std::string_view GroupPanel = "RankingPanel/GroupPanel";
        static constexpr std::string_view GroupRankText = "RankingPanel/GroupPanel/MyLine/RankText";
        static constexpr std::string_view GroupRankImage = "RankingPanel/GroupPanel/MyLine/RankImage";
        static constexpr std::string_view GroupRankImageLight = "RankingPanel/GroupPanel/MyLine/RankImageLight";
        static constexpr std::string_view GroupGroupText = "RankingPanel/GroupPanel/MyLine/GroupText";
        // Easy to mix up: this is the ScoreText node of GroupPanel, prefix Group plus ScoreText.
        // The same node of GroupScorePanel is GroupScoreScoreText, with Score twice.
        static constexpr std::string_view GroupScoreText = "RankingPanel/GroupPanel/MyLine/ScoreText";
        // The bonus nodes exist in this panel's line alone. The text lies under the bonus panel,
        // so moving that panel in the template changes both paths.
        static constexpr std::string_view GroupBonusPanel = "RankingPanel/GroupPanel/MyLine/BonusPanel";
        static constexpr std::string_view GroupBonusText = "RankingPanel/GroupPanel/MyLine/BonusPanel/BonusText";
        static constexpr std::string_view GroupList = "RankingPanel/GroupPanel/ScrollView";
        static constexpr std::string_view GroupEmpty = "RankingPanel/GroupPanel/EmptyView";
        static constexpr std::string_view GroupStored = "RankingPanel/GroupPanel/StoredView";
        // Holds the 36 paths above, with the array's size deduced from the list. A path added
        // above does not join by itself and must be entered here too. The array has to stay below
        // the constants, since a static member's initializer can use only names already declared.
        static constexpr std::array All { Root, ScoreTab, ScoreTabUnselect, GroupScoreTab, GroupScoreTabUnselect, GroupTab, GroupTabUnselect, ScorePanel,
            ScoreRankText, ScoreRankImage, ScoreRankImageLight, ScoreGroupText, ScoreScoreText, ScoreList, ScoreEmpty, ScoreStored, GroupScorePanel,
            GroupScoreRankText, GroupScoreRankImage, GroupScoreRankImageLight, GroupScoreGroupText, GroupScoreScoreText, GroupScoreList,
            GroupScoreEmpty, GroupScoreStored, GroupPanel, GroupRankText, GroupRankImage, GroupRankImageLight, GroupGroupText, GroupScoreText,
            GroupBonusPanel, GroupBonusText, GroupList, GroupEmpty, GroupStored };
    };

    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::engine::SceneObject> scoreRankingPanelView;
    platform::engine::Ref<platform::engine::SceneObject> groupScoreRankingPanelView;
    platform::engine::Ref<platform::engine::SceneObject> groupRankingPanelView;
    // Tab references come in pairs that follow the order score, group score, group. Keep a pair
    // together when adding a tab, as one half without the other cannot show both states.
    platform::engine::Ref<platform::engine::SceneObject> scoreRankingTabButton;
    platform::engine::Ref<platform::engine::SceneObject> scoreRankingTabButtonUnselect;
    platform::engine::Ref<platform::engine::SceneObject> groupScoreRankingTabButton;
    platform::engine::Ref<platform::engine::SceneObject> groupScoreRankingTabButtonUnselect;
    platform::engine::Ref<platform::engine::SceneObject> groupRankingTabButton;
    platform::engine::Ref<platform::engine::SceneObject> groupRankingTabButtonUnselect;
    platform::engine::Ref<RaidRankingScrollController> scoreRankingScrollController;
    platform::engine::Ref<RaidRankingScrollController> groupScoreRankingScrollController;
    platform::engine::Ref<RaidRankingScrollController> groupRankingScrollController;

    // The prefix before the underscore names the table the line belongs to, and the rest names the
    // value. So group_MyGroupScoreText is the score in the group table, while
    // groupScore_MyScoreText is the score in the in-group table.
    platform::engine::Ref<platform::ui::Text> group_MyGroupRankText;
    platform::engine::Ref<platform::ui::Image> group_MyGroupRankImage;
    // Held as a SceneObject and not as an Image like its neighbour, so this reference reaches the
    // node as a whole and not its picture.
    platform::engine::Ref<platform::engine::SceneObject> group_MyGroupRankImageLight;
    platform::engine::Ref<platform::ui::Text> group_MyGroupText;
    platform::engine::Ref<platform::ui::Text> group_MyGroupScoreText;
    platform::engine::Ref<platform::engine::SceneObject> group_MyGroupRankBonusPanel;
    platform::engine::Ref<platform::ui::Text> group_MyGroupRankBonusText;
    platform::engine::Ref<platform::ui::Text> groupScore_MyGroupScoreRankText;
    platform::engine::Ref<platform::ui::Image> groupScore_MyGroupScoreRankImage;
    platform::engine::Ref<platform::engine::SceneObject> groupScore_MyGroupScoreRankImageLight;
    platform::engine::Ref<platform::ui::Text> groupScore_MyGroupText;
    platform::engine::Ref<platform::ui::Text> groupScore_MyScoreText;
    platform::engine::Ref<platform::ui::Text> score_MyScoreRankText;
    platform::engine::Ref<platform::ui::Image> score_MyScoreRankImage;
    platform::engine::Ref<platform::engine::SceneObject> score_MyScoreRankImageLight;
    platform::engine::Ref<platform::ui::Text> score_MyGroupText;
    platform::engine::Ref<platform::ui::Text> score_MyScoreText;

    // A new controller starts on index 1. SetTab has no parameter, so a new index must be stored
    // here before it is called.
    std::int32_t TabIndex { 1 };
    // One position for each table, so that scrolling one leaves the place kept for the other two
    // alone. A new controller starts with 0.0 in all three.
    float ScoreRankingScrollPosition { 0.0f };
    float GroupScoreRankingScrollPosition { 0.0f };
    float GroupRankingScrollPosition { 0.0f };

    void Setup(std::shared_ptr<Data::RaidRankingListResponse> const& answer);
    void SaveScrollPosition();
    void SetViewActive(bool active);
    void RefreshList();
    void OnTabButtonTapped(std::int32_t tabIndex);
    void OnGroupRankBonusButtonTapped();
    void SetTab();

    // The panel's controller on `root` (the panel view), its tabs bound.
    static RaidRankingPanelController* Build(platform::engine::SceneObject* root);

private:
    // Private, so outside code cannot blank the panel directly and has to go through the public
    // methods.
    void SetEmpty();
};

}
