/*
 * Loads the player's missions, sorts them into three lists and draws them through pooled scroll
 * rows. OnPrepare requests the records and SetupLists turns them into display vectors and scroll
 * counts; the scrolls then call FillRow with an index into those vectors. A receipt leads to
 * UpdateMissionList, which sorts and redraws in place, while an expired row leads to a full
 * rebuild from the top. Receiving everything asks the server again and rebuilds at the saved
 * offsets. Callbacks hold a Ref to the menu and do nothing once it is gone.
 */
#include "screens/missions/MissionMenu.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/MissionData.h"
#include "data/player/MissionEventInfo.h"
#include "data/player/MissionInfo.h"
#include "data/player/MissionWeeklyInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/User.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/TextFormat.h"
#include "foundation/scroll/InfiniteScroll.h"
#include "net/ProcessType.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/missions/MissionPanel.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

#include <algorithm>

namespace Brenmar::Menu {

using InfiniteScrollUI::InfiniteScroll;
using platform::assets::TemplateBinding;

namespace {

// The first count that is no longer printed as a number: 99 gives "99", 100 gives "+99".
constexpr std::int32_t BadgeCap = 100;

// Shared by the three FilterAndSortData forms. It works on its own vector, so the player's list
// keeps its order, though the records themselves are shared. `keep` sees only records that have a
// master row.
template<typename Record>
std::vector<std::shared_ptr<Record>> Ordered(std::vector<std::shared_ptr<Record>> infos, auto&& keep)
{
    // Null records and records without a master row must go before the sort, whose comparison
    // dereferences both without a test.
    std::erase_if(infos, [&](std::shared_ptr<Record> const& info) {
        if (!info)
            return true;
        if (!info->MissionData()) {
            platform::Log::Warning("MissionMenu: mission " + std::to_string(info->MissionId()) + " has no master row; left out");
            return true;
        }
        return !keep(*info);
    });
    // For example, an achieved row with sort 30, an open row with sort 10 and a received row, no
    // longer achieved, with sort 5 come out in just that order: the flags decide before the sort
    // number. Rows equal in all three keep the order they came in.
    std::stable_sort(infos.begin(), infos.end(), [](auto const& a, auto const& b) {
        if (a->IsAchived() != b->IsAchived())
            return a->IsAchived();
        if (a->IsReceived() != b->IsReceived())
            return !a->IsReceived();
        return a->MissionData()->Sort() < b->MissionData()->Sort();
    });
    return infos;
}

// Kept only while the limit is after now: at the limit the row's countdown
// releases it, and a row kept there would be rebuilt again at once.
template<typename Record>
bool OpenAt(Record const& info, DateTime now)
{
    // A record without a limit counts as closed. With a limit of 12:00:00 the row is open at
    // 11:59:59 and closed at 12:00:00.
    return info.DateTimeLimit() && *info.DateTimeLimit() > now;
}

// Takes the player's own lists, not the filtered ones, so it has to test for null records itself.
template<typename Record>
std::int32_t WaitingIn(std::vector<std::shared_ptr<Record>> const& infos)
{
    return static_cast<std::int32_t>(std::count_if(infos.begin(), infos.end(), [](auto const& info) { return info && info->IsAchived(); }));
}

// At zero the whole badge is hidden, so its old text can stay.
void ShowBadge(MissionMenu::Badge const& badge, std::int32_t count)
{
    Brenmar::NullExtensions::UpdateActive(badge.goRoot.Get(), count > 0);
    if (auto* text = badge.textBageCount.Get(); text && count > 0)
        text->SetText(MissionMenu::BadgeText(count));
}

// Borrowed from the database and null when there is no player; callers fetch it again after a wait
// instead of keeping it.
Data::User* Player() { return Data::DB::User().get(); }

}

void MissionMenu::StartMenu(LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, std::move(onLoaded));
}

std::string MissionMenu::InfoUrl() const { return Data::DBTexts::UrlHelpMission(); }

std::string MissionMenu::BadgeText(std::int32_t count) { return count >= BadgeCap ? std::string("+99") : Format("{0:#,0}", count); }

std::vector<std::shared_ptr<Data::MissionInfo>> MissionMenu::FilterAndSortData(std::vector<std::shared_ptr<Data::MissionInfo>> infos)
{
    return Ordered(std::move(infos), [](Data::MissionInfo const&) { return true; });
}

std::vector<std::shared_ptr<Data::MissionWeeklyInfo>> MissionMenu::FilterAndSortData(std::vector<std::shared_ptr<Data::MissionWeeklyInfo>> infos,
    DateTime now)
{
    return Ordered(std::move(infos), [now](Data::MissionWeeklyInfo const& info) { return OpenAt(info, now); });
}

std::vector<std::shared_ptr<Data::MissionEventInfo>> MissionMenu::FilterAndSortData(std::vector<std::shared_ptr<Data::MissionEventInfo>> infos,
    DateTime now)
{
    return Ordered(std::move(infos), [now](Data::MissionEventInfo const& info) { return OpenAt(info, now); });
}

void MissionMenu::OnLoaded()
{
    // Listeners capture this Ref instead of `this`, so a tap or row update that comes after the
    // screen is gone finds it empty.
    platform::engine::Ref<MissionMenu> self(this);
    auto const tab = [self](platform::engine::Ref<platform::ui::Button> const& button, MissionType type) {
        if (auto* shown = button.Get()) {
            shown->onClick.AddListener([self, type] {
                if (auto* menu = self.Get())
                    menu->OnShowMissionListButtonTapped(type);
            });
        }
    };
    tab(buttonNormal, MissionType::Normal);
    tab(buttonWeekly, MissionType::Weekly);
    tab(buttonEvent, MissionType::Event);
    if (auto* all = buttonPresentGetAll.Get()) {
        all->onClick.AddListener([self] {
            if (auto* menu = self.Get())
                menu->OnPresentGetAllButtonTapped();
        });
    }
    auto const fill = [self](platform::engine::Ref<InfiniteScroll> const& scroll, MissionType type) {
        if (auto* list = scroll.Get()) {
            list->onUpdateItem.AddListener([self, type](std::int32_t index, platform::engine::SceneObject* item) {
                if (auto* menu = self.Get())
                    menu->FillRow(type, index, item);
            });
        }
    };
    fill(infiniteScrollNormal, MissionType::Normal);
    fill(infiniteScrollWeekly, MissionType::Weekly);
    fill(infiniteScrollEvent, MissionType::Event);
    Brenmar::ComponentExtensions::UpdateActive(buttonPresentGetAll.Get(), false);
    // Badges and the receive-all button start from the records the player already holds, before
    // OnPrepare asks for new ones.
    UpdateReceiveUIParts();
}

// Taken as the leave starts, so that SetupScrollList can open the lists at the same place later.
void MissionMenu::OnLeaveStart() { SaveOffsets(); }

// Holds the screen's preparation until the mission request is answered, either way. A failure
// still lets the screen open, with tabs and badges but no rows built.
platform::engine::Routine MissionMenu::OnPrepare()
{
    // The flags are shared with the callbacks, so an answer that arrives after this routine has
    // been destroyed still writes to live memory.
    auto answered = std::make_shared<bool>(false);
    auto succeeded = std::make_shared<bool>(false);
    if (auto* user = Player()) {
        user->RequestAllMissionListInfo(
            [answered, succeeded] {
                *answered = true;
                *succeeded = true;
            },
            // The standard error dialog reports it; the screen opens without rows.
            [answered](auto const&...) {
                *answered = true;
                return false;
            });
    } else {
        // Without a player no callback will ever come, so the flag is set by hand; otherwise the
        // wait below would not end.
        platform::Log::Warning("MissionMenu: no player; no missions to show");
        *answered = true;
    }
    auto wait = platform::engine::WaitUntilCondition([answered] { return *answered; });
    co_await wait;
    m_listed = *succeeded;
    auto* user = Player();
    // The weekly and event tabs appear only when the player has records of that kind. This looks
    // at the unfiltered records; the normal tab is not touched.
    Brenmar::ComponentExtensions::UpdateActive(buttonWeekly.Get(), m_listed && user && !user->MissionWeeklyInfos().empty());
    Brenmar::ComponentExtensions::UpdateActive(buttonEvent.Get(), m_listed && user && !user->MissionEventInfos().empty());
    // With m_listed false, UpdateMissionList sets the tabs and badges and returns before it sorts
    // or redraws rows.
    if (m_listed)
        SetupScrollList();
    else
        UpdateMissionList();
}

// Switches tabs from the records already held, without a new request.
void MissionMenu::OnShowMissionListButtonTapped(MissionType type)
{
    MenuAudio::Tap();
    currentShowMissionType = type;
    UpdateMissionList();
}

// First half of a full build: refills the display vectors and empties the scrolls. All three lists
// are left active, so a call to UpdateMissionList must follow to hide the two not chosen;
// SetupLists does this.
void MissionMenu::ResetMissionInfos()
{
    auto* user = Player();
    auto const now = Data::DB::GetTimeNow();
    // Without a player or a successful request the vectors become empty, so no rows from an
    // earlier answer remain.
    missionNormalInfos = user && m_listed ? FilterAndSortData(user->MissionNormalInfos()) : decltype(missionNormalInfos) {};
    missionWeeklyInfos = user && m_listed ? FilterAndSortData(user->MissionWeeklyInfos(), now) : decltype(missionWeeklyInfos) {};
    missionEventInfos = user && m_listed ? FilterAndSortData(user->MissionEventInfos(), now) : decltype(missionEventInfos) {};
    Brenmar::NullExtensions::UpdateActive(normalList.Get(), true);
    Brenmar::NullExtensions::UpdateActive(weeklyList.Get(), true);
    Brenmar::NullExtensions::UpdateActive(eventList.Get(), true);
    for (auto const* scroll : { &infiniteScrollNormal, &infiniteScrollWeekly, &infiniteScrollEvent }) {
        if (auto* list = scroll->Get())
            list->Clear();
    }
}

// Builds all three lists, not just the visible one, so a later tab switch needs only a redraw. The
// vectors must be refilled first, because their sizes are the scrolls' item counts.
void MissionMenu::SetupLists(float normal, float weekly, float event)
{
    ResetMissionInfos();
    platform::engine::Ref<MissionMenu> self(this);
    auto const setup = [self](platform::engine::Ref<InfiniteScroll> const& scroll, MissionType type, float position, std::size_t count) {
        if (auto* list = scroll.Get()) {
            list->Setup(position, static_cast<std::int32_t>(count), [self, type](std::int32_t index, platform::engine::SceneObject* item) {
                if (auto* menu = self.Get())
                    menu->FillRow(type, index, item);
            });
        }
    };
    setup(infiniteScrollNormal, MissionType::Normal, normal, missionNormalInfos.size());
    setup(infiniteScrollWeekly, MissionType::Weekly, weekly, missionWeeklyInfos.size());
    setup(infiniteScrollEvent, MissionType::Event, event, missionEventInfos.size());
    UpdateMissionList();
}

void MissionMenu::SetupScrollList() { SetupLists(missionNormalPosition, missionWeeklyPosition, missionEventPosition); }

// Called by a row through its release callback when its time runs out. Unlike UpdateMissionList it
// sets the item counts anew, since rows have dropped out.
void MissionMenu::ResetMissionInfosAndMissionList()
{
    // Rows that expire in the same tick ask once.
    auto const frame = GetEngine().GetTime().FrameCount();
    // If three rows expire in frame 900, the first rebuilds and the other two return here, so
    // m_rebuilds rises by one.
    if (frame == m_rebuildFrame)
        return;
    // Stored before SetupLists runs, so a release raised while rows are being filled in this frame
    // also returns early instead of nesting another rebuild.
    m_rebuildFrame = frame;
    ++m_rebuilds;
    // All lists go back to the top, without regard to the saved offsets.
    SetupLists(0.0f, 0.0f, 0.0f);
}

// Shows the chosen tab's list and refreshes it in place, keeping the scroll position. It serves
// tab taps and receipts, and it ends each full build. The chosen tab's own button is disabled, so
// it can't be tapped again.
void MissionMenu::UpdateMissionList()
{
    auto const shown = currentShowMissionType;
    Brenmar::NullExtensions::UpdateActive(normalList.Get(), shown == MissionType::Normal);
    Brenmar::NullExtensions::UpdateActive(weeklyList.Get(), shown == MissionType::Weekly);
    Brenmar::NullExtensions::UpdateActive(eventList.Get(), shown == MissionType::Event);
    if (auto* button = buttonNormal.Get())
        button->SetInteractable(shown != MissionType::Normal);
    if (auto* button = buttonWeekly.Get())
        button->SetInteractable(shown != MissionType::Weekly);
    if (auto* button = buttonEvent.Get())
        button->SetInteractable(shown != MissionType::Event);
    UpdateReceiveUIParts();
    if (!m_listed)
        return;
    // Ordered again (a receipt moves its row), without clearing the views.
    auto* user = Player();
    // One `now` serves both timed lists, so they are cut off at the same moment.
    auto const now = Data::DB::GetTimeNow();
    if (user) {
        missionNormalInfos = FilterAndSortData(user->MissionNormalInfos());
        missionWeeklyInfos = FilterAndSortData(user->MissionWeeklyInfos(), now);
        missionEventInfos = FilterAndSortData(user->MissionEventInfos(), now);
    }
    // Only the visible scroll is redrawn; the hidden ones get their turn when their tab is chosen
    // and this method runs again.
    auto* scroll = shown == MissionType::Normal ? infiniteScrollNormal.Get()
        : shown == MissionType::Weekly          ? infiniteScrollWeekly.Get()
                                                : infiniteScrollEvent.Get();
    if (scroll)
        scroll->RedrawItems();
}

// Counts come straight from the player's records, so badges are right for hidden tabs too and
// don't depend on m_listed. One waiting reward in any list is enough to show the receive-all
// button.
void MissionMenu::UpdateReceiveUIParts()
{
    auto* user = Player();
    std::int32_t const normal = user ? WaitingIn(user->MissionNormalInfos()) : 0;
    std::int32_t const weekly = user ? WaitingIn(user->MissionWeeklyInfos()) : 0;
    std::int32_t const event = user ? WaitingIn(user->MissionEventInfos()) : 0;
    ShowBadge(badgeNormalMission, normal);
    ShowBadge(badgeWeeklyMission, weekly);
    ShowBadge(badgeEventMission, event);
    Brenmar::ComponentExtensions::UpdateActive(buttonPresentGetAll.Get(), normal > 0 || weekly > 0 || event > 0);
}

// Binds a pooled row object to the record at `index` in the display vector of its type. The same
// object may serve different missions over time, so each call sets the record and both callbacks
// again.
void MissionMenu::FillRow(MissionType type, std::int32_t index, platform::engine::SceneObject* item)
{
    auto* panel = item ? item->GetComponent<MissionPanel>() : nullptr;
    if (!panel)
        return;
    platform::engine::Ref<MissionMenu> self(this);
    // A receipt changes the order but not the set-up of the lists, so a sort and redraw are
    // enough.
    auto received = [self] {
        if (auto* menu = self.Get())
            menu->UpdateMissionList();
    };
    auto release = [self] {
        if (auto* menu = self.Get())
            menu->ResetMissionInfosAndMissionList();
    };
    auto const place = [&](auto const& infos) {
        bool const inRange = index >= 0 && static_cast<std::size_t>(index) < infos.size();
        // An index past the end hides the row. If a list was set up with 5 rows and a later sort
        // keeps 4, index 4 is switched off here; it comes back on when it is given a valid index.
        item->SetActive(inRange);
        if (inRange)
            panel->Setup(infos[static_cast<std::size_t>(index)], received, release);
    };
    switch (type) {
    case MissionType::Weekly:
        place(missionWeeklyInfos);
        break;
    case MissionType::Event:
        place(missionEventInfos);
        break;
    default:
        place(missionNormalInfos);
        break;
    }
}

// A scroll that is missing leaves its last saved offset as it was.
void MissionMenu::SaveOffsets()
{
    if (auto* list = infiniteScrollNormal.Get())
        missionNormalPosition = list->AnchoredPosition();
    if (auto* list = infiniteScrollWeekly.Get())
        missionWeeklyPosition = list->AnchoredPosition();
    if (auto* list = infiniteScrollEvent.Get())
        missionEventPosition = list->AnchoredPosition();
}

void MissionMenu::OnPresentGetAllButtonTapped()
{
    MenuAudio::Tap();
    platform::engine::Ref<MissionMenu> self(this);
    Data::PlayerAPI::RequestPresentGetAll(Net::ProcessType::Mission,
        [self](Net::PLResponse<Data::PresentGetResponse> const& response) {
            auto* menu = self.Get();
            if (!menu)
                return;
            // Offsets are read when the answer arrives, not at the tap, so scrolling done in
            // between is kept.
            menu->SaveOffsets();
            auto const& answer = response.Data();
            // Takes the offsets from the menu when it runs, and asks for the records again because
            // this answer isn't used to update the lists.
            auto reload = [self] {
                if (auto* shown = self.Get())
                    shown->RequestAndBuild(shown->missionNormalPosition, shown->missionWeeklyPosition, shown->missionEventPosition);
            };
            // When there are rewards to show, the reload waits for the dialog's callback; with
            // none it runs at once.
            if (answer && answer->Receive()) {
                ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(*answer->Receive()), false, {}, {},
                    [reload](ReceiveResultDialog*) { reload(); });
            } else {
                reload();
            }
        },
        [](Net::PLResponse<Data::PresentGetResponse> const&) { return false; });
}

// Like OnPrepare's request, but without holding up the screen: the old rows stay until the answer
// comes. On failure nothing is rebuilt and m_listed keeps its value. The offsets are copied into
// the callback.
void MissionMenu::RequestAndBuild(float normal, float weekly, float event)
{
    auto* user = Player();
    if (!user)
        return;
    platform::engine::Ref<MissionMenu> self(this);
    user->RequestAllMissionListInfo(
        [self, normal, weekly, event] {
            if (auto* menu = self.Get()) {
                menu->m_listed = true;
                menu->SetupLists(normal, weekly, event);
            }
        },
        [](auto const&...) { return false; });
}

// The builder finds the template's parts by path and stores them in the menu's Refs before any
// listener can use them.
void MissionMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<MissionMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // The Refs then stay empty, which the menu's methods allow for by testing each one before
        // use.
        if (!root)
            return;
        menu.buttonNormal = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonNormal);
        menu.buttonWeekly = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonWeekly);
        menu.buttonEvent = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonEvent);
        menu.buttonPresentGetAll = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonPresentGetAll);
        menu.badgeNormalMission = { TemplateBinding::Find(root, Bind::BadgeNormal), TemplateBinding::Find<platform::ui::Text>(root, Bind::BadgeNormalCount) };
        menu.badgeWeeklyMission = { TemplateBinding::Find(root, Bind::BadgeWeekly), TemplateBinding::Find<platform::ui::Text>(root, Bind::BadgeWeeklyCount) };
        menu.badgeEventMission = { TemplateBinding::Find(root, Bind::BadgeEvent), TemplateBinding::Find<platform::ui::Text>(root, Bind::BadgeEventCount) };
        menu.normalList = TemplateBinding::Find(root, Bind::NormalList);
        menu.weeklyList = TemplateBinding::Find(root, Bind::WeeklyList);
        menu.eventList = TemplateBinding::Find(root, Bind::EventList);
        // Puts an InfiniteScroll on a list's content object and gives it the row scene, pool size
        // and spacing. Counts and records come later, from SetupLists.
        auto const scroll = [&](std::string_view path) -> InfiniteScroll* {
            auto* content = TemplateBinding::Find(root, path);
            if (!content)
                return nullptr;
            auto& list = content->AddComponent<InfiniteScroll>();
            list.itemPrototype = MissionPanel::ClassName;
            list.instantateItemCount = PoolSize;
            list.offsetItem = RowSpacing;
            return &list;
        };
        menu.infiniteScrollNormal = scroll(Bind::NormalContent);
        menu.infiniteScrollWeekly = scroll(Bind::WeeklyContent);
        menu.infiniteScrollEvent = scroll(Bind::EventContent);
    });
}

}
