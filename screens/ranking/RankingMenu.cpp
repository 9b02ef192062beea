/*
 * Loads the ranking lists once while the screen is being prepared, then switches between them by
 * tab without asking the server again. The scene builder binds the template's parts and fills the
 * tab list, OnLoaded attaches the tab handlers, and OnPrepare waits for the answer and shows
 * today's list. From then on UpdateRankingList redraws everything for one ranking type. The listed
 * rows come from the stored answer, while the player's own row comes from the profile.
 */
#include "screens/ranking/RankingMenu.h"

#include "data/DB.h"
#include "data/player/PlayerAPI.h"
#include "data/player/RankingInfo.h"
#include "data/player/RankingListResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/ranking/RankingInfoPanel.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

#include <algorithm>

namespace Brenmar::Menu {

using Net::RankingType;
using platform::assets::TemplateBinding;

namespace {

// The fixed description of a tab. The scene builder combines it with the bound button and the
// notice text to make the menu's own tab entries.
struct Tab {
    std::string_view path;
    RankingType type;
    // The tab's key in the template's "notices" settings.
    char const* key;
};
constexpr Tab Tabs[] = {
    { RankingMenu::Bind::ButtonTabToday, RankingType::Today, "Today" },
    { RankingMenu::Bind::ButtonTabYesterday, RankingType::Yesterday, "Yesterday" },
    { RankingMenu::Bind::ButtonTabWeekly, RankingType::Weekly, "Weekly" },
    { RankingMenu::Bind::ButtonTabLastWeekly, RankingType::LastWeekly, "LastWeekly" },
};

// The pointer is borrowed from the current user, so it is fetched again at each use and not
// stored. It is null without a user or a profile.
Data::UserInfo* Profile()
{
    auto const& user = Data::DB::User();
    return user ? user->UserInfo.get() : nullptr;
}

}

void RankingMenu::StartMenu(LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

// Relies on the tab list that the scene builder has already filled; a tab whose button was not
// found gets no handler.
void RankingMenu::OnLoaded()
{
    platform::engine::Ref<RankingMenu> self(this);
    for (auto const& tab : tabButotns) {
        if (auto* button = tab.button.Get()) {
            // The type is copied into the handler because the loop's reference does not outlive
            // this method, and the Ref lets a late tap find the menu gone.
            button->onClick.AddListener([self, type = tab.type] {
                MenuAudio::Tap();
                if (auto* menu = self.Get())
                    menu->UpdateRankingList(type);
            });
        }
    }
}

// The wait ends on success or failure alike, since both callbacks set the flag. The list is drawn
// only after that, so the first draw already has the answer if there is one.
platform::engine::Routine RankingMenu::OnPrepare()
{
    // Shared with the callbacks, which may answer after the screen is gone.
    auto loaded = std::make_shared<bool>(false);
    platform::engine::Ref<RankingMenu> self(this);
    Data::PlayerAPI::RequestRankingList(
        [self, loaded](Net::PLResponse<Data::RankingListResponse> const& response) {
            *loaded = true;
            // An answer without data leaves rankingListResponse unset, and the screen then opens
            // with no listed rows.
            auto const& answer = response.Data();
            if (!answer)
                return;
            // The profile is updated even if the menu is gone by now. When the menu is still
            // there, its own row is drawn from these fresh values.
            auto* profile = Profile();
            if (profile && answer->UserInfo())
                profile->UpdateUser(*answer->UserInfo());
            if (auto* menu = self.Get())
                menu->rankingListResponse = answer;
        },
        // The standard error dialog reports it; the screen opens without rows.
        [loaded](Net::PLResponse<Data::RankingListResponse> const&) {
            *loaded = true;
            return false;
        });
    auto answered = platform::engine::WaitUntilCondition([loaded] { return *loaded; });
    co_await answered;
    // Shown after a failure too: the player's own row and the tabs.
    UpdateRankingList(RankingType::Today);
}

// The single way to change the shown list, used by the first draw and by the tab taps alike. It
// works from data already held, so it finishes within the call.
void RankingMenu::UpdateRankingList(RankingType type)
{
    m_shownType = type;
    UpdateTabs(type);
    UpdateMyInfo(type);
    UpdateRows(type);
}

void RankingMenu::UpdateTabs(RankingType type)
{
    // Points into the tab list, which does not change during this method, so the text needs no
    // copy.
    std::string const* notice = nullptr;
    for (auto const& tab : tabButotns) {
        // The shown tab's button is disabled, which marks it as current and keeps it from
        // rebuilding the same list.
        if (auto* button = tab.button.Get())
            button->SetInteractable(tab.type != type);
        if (tab.type == type)
            notice = &tab.notice;
    }
    if (auto* text = textNotice.Get()) {
        // The notice object is hidden when the tab has no text, so the previous tab's notice does
        // not stay on screen.
        bool const shown = notice && !notice->empty();
        text->Object().SetActive(shown);
        if (shown)
            text->SetText(*notice);
    }
}

void RankingMenu::UpdateMyInfo(RankingType type)
{
    auto* panel = myInfoPanel.Get();
    if (!panel)
        return;
    if (auto* profile = Profile()) {
        panel->Setup(*profile->GetRankingInfo(type));
        return;
    }
    platform::Log::Warning("RankingMenu: no profile; the own row shows no player");
    // A default entry is drawn so that the row does not keep the template's sample content or an
    // earlier player.
    panel->Setup(Data::RankingInfo {});
}

// Rebuilds the list from nothing on each call. The old row objects are destroyed before the vector
// is cleared, because it holds only references to them.
void RankingMenu::UpdateRows(RankingType type)
{
    for (auto const& panel : rankingInfoPanels) {
        if (auto* shown = panel.Get())
            GetEngine().Destroy(shown->Object());
    }
    rankingInfoPanels.clear();
    auto* scroll = scrollList.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    if (!content)
        return;
    // No answer and no list for this type both end as a count of 0, which still resizes the
    // content and resets the scroll below.
    auto rows = rankingListResponse ? rankingListResponse->GetRankingInfos(type) : std::nullopt;
    std::size_t const count = rows ? rows->size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* panel = RankingInfoPanel::Create(GetEngine(), &content->Object());
        // A row that cannot be built stops the loop, as the others use the same template and would
        // fail too.
        if (!panel)
            break;
        panel->Object().SetName("RankingInfoPanel_" + std::to_string(i));
        if (auto* rect = panel->Object().GetComponent<platform::ui::RectTransform>()) {
            // Anchor and pivot are both at the top centre, so the offset below is measured from
            // the content's top edge. Row 0 sits at 0, and row 2 lies two row heights and two gaps
            // down.
            rect->SetAnchorMin({ 0.5f, 1.0f });
            rect->SetAnchorMax({ 0.5f, 1.0f });
            rect->SetPivot({ 0.5f, 1.0f });
            rect->SetAnchoredPosition({ 0.0f, -(RowHeight + RowSpacing) * static_cast<float>(i) });
        }
        panel->Setup(*(*rows)[i]);
        rankingInfoPanels.emplace_back(panel);
    }
    // Counts the rows really made, not those in the answer. Three rows need three heights and two
    // gaps; with none, the maximum turns the -1 gaps into 0 and the height is 0.
    auto const n = static_cast<float>(rankingInfoPanels.size());
    content->SetSizeDelta({ content->SizeDelta().x, RowHeight * n + RowSpacing * std::max(n - 1.0f, 0.0f) });
    // Comes after the resize, so that the new list starts at its top whatever the old scroll
    // position was.
    scroll->SetVerticalNormalizedPosition(1.0f);
}

void RankingMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RankingMenu>(e, parts);
        auto description = PartTemplate::Find(e, TemplatePath);
        auto* root = description ? description->Instantiate(e, parts.contents) : nullptr;
        // Without the template the menu stays with an empty tab list and unbound parts, which the
        // update methods check for. Past this point the description is known to be set as well.
        if (!root)
            return;
        auto const& notices = PartTemplate::Settings(*description, "notices");
        for (auto const& tab : Tabs) {
            // The entry is added even if its button is missing, so its type can still be matched
            // to its notice.
            menu.tabButotns.push_back(
                { TemplateBinding::Find<platform::ui::Button>(root, tab.path), tab.type, platform::assets::TemplateFields::String(notices, tab.key) });
        }
        menu.textNotice = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextNotice);
        menu.scrollList = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollList);
        auto* ownRoot = TemplateBinding::Find(root, Bind::MyInfoRoot);
        // The own row uses the same panel as the listed ones but is made once here. Later tab
        // changes only set it up again, so its icon can be kept.
        if (auto* own = ownRoot ? RankingInfoPanel::Create(e, ownRoot) : nullptr) {
            own->Object().SetName("MyInfoPanel");
            menu.myInfoPanel = own;
        }
    });
}

}
