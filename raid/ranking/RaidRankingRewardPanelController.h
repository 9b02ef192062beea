/*
 * Declares the component behind the reward tables: references to the scene objects it works on,
 * the template paths of those objects, and the tab and scroll state. Panels, buttons and lists
 * come in threes in one order, personal, in-group and group, and TabIndex 1 to 3 follows that
 * order. Setup takes the whole reward answer by shared pointer, while the tap handlers take one
 * reward each. The fields are public, so the code that describes the screen reads the shown tab
 * and its list straight from here.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
// Named without its definition, which is enough for Setup's shared pointer; code that reads the
// bands needs the full type.
class RaidRankingRewardListResponse;
}

namespace Brenmar::Menu {

class RaidRankingRewardScrollController;

// The reward tab of the raid's ranking screen: what each band of places
// earns in the three rankings, one table at a time; a reward's tap or long
// press opens what it is.
class RaidRankingRewardPanelController : public platform::engine::Component {
public:
    // Paths from the screen template's root.
    struct Bind {
        // The other fifteen paths repeat this prefix in full, so renaming the panel in the
        // template means changing each of them as well.
        static constexpr std::string_view Root = "RewardPanel";
        static constexpr std::string_view ScoreTab = "RewardPanel/Tabs/ScoreTab";
        static constexpr std::string_view ScoreTabUnselect = "RewardPanel/Tabs/ScoreTabUnselect";
        static constexpr std::string_view GroupScoreTab = "RewardPanel/Tabs/GroupScoreTab";
        static constexpr std::string_view GroupScoreTabUnselect = "RewardPanel/Tabs/GroupScoreTabUnselect";
        static constexpr std::string_view GroupTab = "RewardPanel/Tabs/GroupTab";
        static constexpr std::string_view GroupTabUnselect = "RewardPanel/Tabs/GroupTabUnselect";
        static constexpr std::string_view ScorePanel = "RewardPanel/ScorePanel";
        static constexpr std::string_view ScoreList = "RewardPanel/ScorePanel/ScrollView";
        static constexpr std::string_view ScoreEmpty = "RewardPanel/ScorePanel/EmptyView";
        static constexpr std::string_view GroupScorePanel = "RewardPanel/GroupScorePanel";
        static constexpr std::string_view GroupScoreList = "RewardPanel/GroupScorePanel/ScrollView";
        static constexpr std::string_view GroupScoreEmpty = "RewardPanel/GroupScorePanel/EmptyView";
        static constexpr std::string_view GroupPanel = "RewardPanel/GroupPanel";
        static constexpr std::string_view GroupList = "RewardPanel/GroupPanel/ScrollView";
        static constexpr std::string_view GroupEmpty = "RewardPanel/GroupPanel/EmptyView";
        // The length is deduced from the list, so a path added above compiles without being in
        // All; it has to be added here too.
        static constexpr std::array All { Root, ScoreTab, ScoreTabUnselect, GroupScoreTab, GroupScoreTabUnselect, GroupTab, GroupTabUnselect, ScorePanel,
            ScoreList, ScoreEmpty, GroupScorePanel, GroupScoreList, GroupScoreEmpty, GroupPanel, GroupList, GroupEmpty };
    };

    platform::engine::Ref<platform::engine::SceneObject> view;
    platform::engine::Ref<platform::engine::SceneObject> scoreRankingRewardPanelView;
    platform::engine::Ref<platform::engine::SceneObject> groupScoreRankingRewardPanelView;
    platform::engine::Ref<platform::engine::SceneObject> groupRankingRewardPanelView;
    // Each tab has two buttons, one for when it is selected and one to be tapped while another tab
    // is shown, so both references of a pair must belong to the same tab.
    platform::engine::Ref<platform::engine::SceneObject> scoreRankingTabButton;
    platform::engine::Ref<platform::engine::SceneObject> scoreRankingTabButtonUnselect;
    platform::engine::Ref<platform::engine::SceneObject> groupScoreRankingTabButton;
    platform::engine::Ref<platform::engine::SceneObject> groupScoreRankingTabButtonUnselect;
    platform::engine::Ref<platform::engine::SceneObject> groupRankingTabButton;
    platform::engine::Ref<platform::engine::SceneObject> groupRankingTabButtonUnselect;
    platform::engine::Ref<RaidRankingRewardScrollController> scoreRankingRewardScrollController;
    platform::engine::Ref<RaidRankingRewardScrollController> groupScoreRankingRewardScrollController;
    platform::engine::Ref<RaidRankingRewardScrollController> groupRankingRewardScrollController;

    // Counts from 1, so code that indexes an array by tab subtracts 1. Starts on the personal
    // ranking.
    std::int32_t TabIndex { 1 };
    // One position for each ranking, so that the place in one list does not overwrite the place in
    // another.
    float ScoreRankingRewardScrollPosition { 0.0f };
    float GroupScoreRankingRewardScrollPosition { 0.0f };
    float GroupRankingRewardScrollPosition { 0.0f };

    void Setup(std::shared_ptr<Data::RaidRankingRewardListResponse> const& answer);
    void SaveScrollPosition();
    void SetViewActive(bool active);
    void RefreshList();
    // A tab out of range is clamped and not ignored: 0 selects tab 1 and 4 selects tab 3.
    void OnTabButtonTapped(std::int32_t tabIndex);
    void OnRewardIconTapped(std::shared_ptr<Data::RewardData> const& reward);
    void OnRewardIconLongPressed(std::shared_ptr<Data::RewardData> const& reward);
    void SetTab();

    static RaidRankingRewardPanelController* Build(platform::engine::SceneObject* root);
};

}
