#pragma once

#include "data/Forward.h"
#include "net/RankingType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class RankingInfoPanel;

// The player ranking: today's, yesterday's, this week's and last week's, each
// a list of the players who scored, by place, under the player's own row.
// One request brings all four when the screen opens; the tabs switch between
// them without asking again.
class RankingMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "RankingMenu";
    static constexpr char const* TemplatePath = "Menu/RankingMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ButtonTabToday = "Tabs/ButtonTabToday";
        static constexpr std::string_view ButtonTabYesterday = "Tabs/ButtonTabYesterday";
        static constexpr std::string_view ButtonTabWeekly = "Tabs/ButtonTabWeekly";
        static constexpr std::string_view ButtonTabLastWeekly = "Tabs/ButtonTabLastWeekly";
        static constexpr std::string_view TextNotice = "TextNotice";
        static constexpr std::string_view MyInfoRoot = "MyInfoRoot";
        static constexpr std::string_view ScrollList = "ScrollList";
        static constexpr std::array All { ButtonTabToday, ButtonTabYesterday, ButtonTabWeekly, ButtonTabLastWeekly, TextNotice, MyInfoRoot,
            ScrollList };
    };
    // Rows stacked from the top of the list's content.
    static constexpr float RowHeight = 200.0f;
    static constexpr float RowSpacing = 10.0f;

    // One tab: its button, the ranking it shows and the notice shown while it
    // is selected (may be empty). The notices are the template's settings.
    struct TabButotn {
        platform::engine::Ref<platform::ui::Button> button;
        Net::RankingType type { Net::RankingType::Today };
        std::string notice;
    };

    static Brenmar::Menu::MenuInfo<RankingMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<RankingMenu>(false); }
    // Pushes the screen with the fade; `onLoaded` gets it once loaded.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    platform::engine::Ref<platform::ui::ScrollRect> scrollList;
    platform::engine::Ref<RankingInfoPanel> myInfoPanel;
    platform::engine::Ref<platform::ui::Text> textNotice;
    std::vector<TabButotn> tabButotns;
    // The answer, kept for the screen's life; none when the request failed.
    std::shared_ptr<Data::RankingListResponse> rankingListResponse;
    std::vector<platform::engine::Ref<RankingInfoPanel>> rankingInfoPanels;

    void OnLoaded() override;
    platform::engine::Routine OnPrepare() override;
    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return "ランキング"; }

    void UpdateRankingList(Net::RankingType type);
    // The ranking shown; Today before the first UpdateRankingList.
    Net::RankingType ShownType() const { return m_shownType; }

private:
    void UpdateTabs(Net::RankingType type);
    void UpdateMyInfo(Net::RankingType type);
    void UpdateRows(Net::RankingType type);

    Net::RankingType m_shownType { Net::RankingType::Today };
};

}
