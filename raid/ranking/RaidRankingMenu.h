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
class RaidRankingListResponse;
class RaidRankingRewardListResponse;
}

namespace Brenmar::Menu {

class RaidRankingPanelController;
class RaidRankingRewardPanelController;

// The raid's standings ("ランキング"): the rankings on one tab, their reward
// bands on the other. Both answers are asked afresh at every entry; the tabs
// and list positions are kept while the screen stays on the stack.
class RaidRankingMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RaidRankingMenu";
    static constexpr char const* TemplatePath = "Menu/RaidRankingMenu";
    struct Bind {
        static constexpr std::string_view RankingTabButton = "TopTabs/RankingTabButton";
        static constexpr std::string_view RewardTabButton = "TopTabs/RewardTabButton";
        static constexpr std::array All { RankingTabButton, RewardTabButton };
    };

    static Brenmar::Menu::MenuInfo<RaidRankingMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RaidRankingMenu>(false); }
    // Pushes the screen with the fade; RaidId is set once it is loaded.
    static void StartMenu(std::int32_t raidId, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // The template's root, hidden when neither answer came.
    platform::engine::Ref<platform::engine::SceneObject> goRankingContents;
    platform::engine::Ref<RaidRankingPanelController> raidRankingPanelController;
    platform::engine::Ref<RaidRankingRewardPanelController> raidRankingRewardPanelController;
    std::int32_t RaidId { 0 };
    std::int32_t TabIndex { 1 };
    std::shared_ptr<Data::RaidRankingListResponse> raidRankingList;
    std::shared_ptr<Data::RaidRankingRewardListResponse> raidRankingRewardList;

    platform::engine::Routine OnPrepare() override;
    void OnLeaveStart() override;
    std::string ScreenName() const override { return "ランキング"; }

    // Both answers again and a redraw; nothing waits for it.
    void OnRequestRaidRanking();
    void OnTabButtonTapped(std::int32_t tabIndex);
    void SetTab();
    void SetUI();
    bool IsLoaded() const { return m_loaded && *m_loaded; }

private:
    // Both requests in turn; `loaded` is marked when both answered or one failed.
    void RequestBoth(std::shared_ptr<bool> loaded);

    std::shared_ptr<bool> m_loaded;
};

}
