/*
 * Runs the quest menus, from the player's chapter list to the start of a battle or a skip. Setup
 * sorts the chapters into groups and fills the group lists while the panel is invisible; Show or
 * Resume then makes it visible, picks a menu and lets it take taps. A tap changes menu through
 * StartChangeMenu, which fades out, runs the change and fades in. The flag isActive is the gate:
 * it is false during a change, and the tap handlers return at once while it is. Pause saves the
 * current place and Resume rebuilds it, reopening the quest dialog if that was left for another
 * screen.
 */
#include "screens/quest/QuestSelectInfoPanel.h"

#include "foundation/NullExtensions.h"
#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/player/PlayerAPI.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/User.h"
#include "foundation/RectTransformAnimation.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/Utils.h"
#include "net/QuestStartResponse.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/quest/EventQuestScrollController.h"
#include "screens/quest/MainQuestPanel.h"
#include "screens/quest/QuestInfoDialog.h"
#include "screens/quest/QuestInfoPanel.h"
#include "screens/quest/QuestSkipDialog.h"
#include "screens/quest/RecoveryStaminaDialog.h"
#include "ui/MessageDialog.h"
#include "ui/SelectableScrollRect.h"

#include <algorithm>

namespace Brenmar::Menu {

using Data::QuestType;

namespace {

std::string RemainText(std::int32_t seconds)
{
    return QuestSelectInfoPanel::RemainTimePrefix + Pellorin::Utils::GetRemainTimeText(seconds);
}

// Empty when the info, its chapter or the chapter's group is missing, so callers can compare the
// result without testing each link.
std::optional<std::int32_t> GroupOf(std::shared_ptr<Data::QuestChapterInfo> const& info)
{
    auto const chapter = info ? info->QuestChapterData() : nullptr;
    auto const group = chapter ? chapter->ChapterGroupData() : nullptr;
    return group ? std::optional(group->ChapterGroup()) : std::nullopt;
}

// Hard chapters share the menu, list and header of event chapters, so the two types are treated as
// one throughout. An empty type compares unequal to both and gives false.
bool IsEventType(std::optional<QuestType> type)
{
    return type == QuestType::Event || type == QuestType::Hard;
}

void OpenNotice(std::string_view message)
{
    MessageDialog::Open(std::make_shared<MessageDialogData>(std::string(message), std::nullopt, false,
        std::string(MessageDialog::DefaultPositiveLabel), std::nullopt, true));
}

// Index of the first element whose group is `given`, else the first whose
// group is the last played one, else the last; none when there are none.
template<typename T, typename GroupIdOf>
std::optional<std::size_t> FocusIndex(std::vector<T> const& items, GroupIdOf groupIdOf, std::optional<std::int32_t> given,
    std::optional<std::int32_t> lastPlayed)
{
    if (items.empty())
        return std::nullopt;
    // The given group outranks the last played one. With groups 11, 12, 13: given 12 gives index
    // 1; given 99 and last played 13 gives 2; neither known gives the last, 2. An element without
    // a group matches nothing.
    for (auto const& wanted : { given, lastPlayed }) {
        if (!wanted)
            continue;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (groupIdOf(items[i]) == wanted)
                return i;
        }
    }
    return items.size() - 1;
}

}

QuestSelectInfoPanel::QuestSelectInfoPanel() = default;
QuestSelectInfoPanel::~QuestSelectInfoPanel() = default;

void QuestSelectInfoPanel::OnEnable()
{
    m_countDown = StartRoutine(CountDownRoutine(this));
}

// Waits before its first update, so code that needs a fresh countdown at once, such as Setup and
// SetQuestMenuHeader, calls the update itself. The loop has no end of its own.
platform::engine::Routine QuestSelectInfoPanel::CountDownRoutine(QuestSelectInfoPanel* self)
{
    while (true) {
        co_await platform::engine::WaitSeconds(CountDownInterval);
        self->WorkingCountDown();
    }
}

// Starts afresh and leaves the panel invisible and deaf to taps; Show or Resume must follow. It
// may be called again on a used panel, so everything kept from the last use is replaced or cleared
// here, except a place saved by Pause.
void QuestSelectInfoPanel::Setup(QuestSkipAction onQuestSkip, std::optional<std::int32_t> chapterId)
{
    isActive = false;
    // A change still running from before would make the hidden panel take taps when it ends.
    StopChangeMenu();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0.0f);
    IsQuestInfoDialog = false;
    SelectChapterInfo = nullptr;
    OnQuestSkip = std::move(onQuestSkip);

    // Puts the fades at their starting state, matching a panel that has yet to appear.
    for (auto const& animation : animations) {
        if (auto* found = animation.Get())
            found->SetBeforeInAnimationPosition();
    }

    // All four are active while the lists are filled; the first ActivateMenu from Show or Resume
    // leaves just one of them on.
    for (auto const* root : { &topMenu, &mainQuestMenu, &eventQuestMenu, &questMenu })
        NullExtensions::UpdateActive(*root, true);
    // This has to come first: the countdown and both lists below read the groups it collects.
    CreateChapterData();
    UpdateTopMenuCountDown();
    CreateMainQuestMenuList();
    CreateEventQuestMenuList();

    // The chapter pages depend on the group chosen, so they are built when the quest menu opens
    // and not here.
    questInfoPanels.clear();
    currentMenuType = QuestMenuTypes::Top;
    currentChapterGroup.reset();
    currentChapterGroupData = nullptr;
    currentChapterId.reset();
    currentQuestType.reset();
    lastChapterInfo = nullptr;

    // Looks the id up in the list just made, so a chapter that is no longer offered gives null
    // even if the player once played it.
    auto findChapter = [this](std::optional<std::int32_t> id) -> ChapterInfoPtr {
        if (!id)
            return nullptr;
        auto const found = std::ranges::find_if(questChapterInfos, [&](auto const& info) { return info->ChapterId() == *id; });
        return found == questChapterInfos.end() ? nullptr : *found;
    };
    auto idOf = [](std::shared_ptr<Data::QuestChapterData> const& chapter) {
        return chapter ? std::optional(chapter->ChapterId()) : std::nullopt;
    };
    // A chapter found here makes InitMenu open its page directly; with null the panel starts at
    // the top menu.
    lastChapterInfo = findChapter(chapterId);
    auto const& user = Data::DB::User();
    // These two decide which group and chapter come to the front when a menu is opened without a
    // given one.
    lastMainQuestChapterInfo = user ? findChapter(idOf(user->LastMainQuestChapterData)) : nullptr;
    lastEventQuestChapterInfo = user ? findChapter(idOf(user->LastEventQuestChapterData)) : nullptr;
}

// Splits the player's chapters into main groups, event groups and rank-up chapters, and sets the
// top entries to match. The lists of the menus are built from its results.
void QuestSelectInfoPanel::CreateChapterData()
{
    auto const& user = Data::DB::User();
    questChapterInfos = user ? user->GetQuestChapterDisplayInfos() : std::vector<ChapterInfoPtr> {};

    // One pass: each group once, in the order its first chapter comes, and the chapters of each group id.
    std::vector<GroupPtr> groups;
    std::unordered_set<Data::QuestChapterGroupData const*> seen;
    m_chaptersByGroup.clear();
    for (auto const& info : questChapterInfos) {
        // An entry without a chapter or group is left out of the groups but stays in
        // questChapterInfos, which the rank-up pass below reads again.
        if (!info || !info->QuestChapterData())
            continue;
        auto const& group = info->QuestChapterData()->ChapterGroupData();
        if (!group)
            continue;
        // The second member of the insert result is true only the first time a group is seen, so
        // ten chapters of one group add it once. The chapters are gathered under the group's
        // number instead.
        if (seen.insert(group.get()).second)
            groups.push_back(group);
        m_chaptersByGroup[group->ChapterGroup()].push_back(info);
    }
    // Equal sort values keep the order in which the chapters list them.
    std::ranges::stable_sort(groups, {}, [](GroupPtr const& group) { return group->Sort(); });
    // The groups are sorted by now, and splitting them keeps that order: sort values 5, 3, 5
    // become 3, then the two fives as they came. Groups that are neither main, event nor hard go
    // into neither list.
    mainChapterGroupDatas.clear();
    eventChapterGroupDatas.clear();
    for (auto const& group : groups) {
        if (group->QuestType() == QuestType::Main)
            mainChapterGroupDatas.push_back(group);
        else if (IsEventType(group->QuestType()))
            eventChapterGroupDatas.push_back(group);
    }

    // Rank-up chapters are picked by their own type, so one without a group counts too.
    rankupQuestChapterInfos.clear();
    for (auto const& info : questChapterInfos) {
        if (info && info->ChapterType() == QuestType::RankUp)
            rankupQuestChapterInfos.push_back(info);
    }

    // A first state from the mere presence of groups. UpdateTopMenuCountDown, called next in
    // Setup, sets the event entry again from the time the groups have left.
    bool const hasEvent = !eventChapterGroupDatas.empty();
    if (auto* button = topMenuEventButton.Get())
        button->SetInteractable(hasEvent);
    NullExtensions::UpdateActive(topMenuEventButtonEmpty, !hasEvent);
    bool const hasRankUp = !rankupQuestChapterInfos.empty();
    if (auto* button = topMenuRankUpButton.Get())
        button->SetInteractable(hasRankUp);
    NullExtensions::UpdateActive(topMenuRankUpButtonEmpty, !hasRankUp);
}

// Returns a copy of the chapters in display order, empty for a null group or one without chapters.
std::vector<QuestSelectInfoPanel::ChapterInfoPtr> QuestSelectInfoPanel::ChaptersOf(GroupPtr const& group) const
{
    if (!group)
        return {};
    auto const found = m_chaptersByGroup.find(group->ChapterGroup());
    return found == m_chaptersByGroup.end() ? std::vector<ChapterInfoPtr> {} : found->second;
}

void QuestSelectInfoPanel::CreateMainQuestMenuList()
{
    auto* scroll = mainQuestMenuScroll.Get();
    if (!scroll)
        return;
    auto* content = scroll->ScrollContent();
    std::vector<MainQuestPanel*> pages;
    // The last list's pages are set up again, in their order, for this one
    // (Setup shows all of a page anew); only the missing ones are made, and
    // SetPages destroys those left over.
    auto const previous = std::move(mainQuestPanels);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before pages are
    // added to it.
    mainQuestPanels.clear();
    std::size_t nextPrevious = 0;
    // Hands out each old page at most once, as the position only moves forward. A page counts if
    // it still exists, is not being destroyed and still lies in this content. With old pages A, B,
    // C, where B is gone, and four groups, the first two get A and C and the other two get new
    // pages.
    auto reusedPage = [&]() -> MainQuestPanel* {
        while (nextPrevious < previous.size()) {
            auto* page = previous[nextPrevious++].Get();
            if (page && content && !page->Object().IsDestroying() && page->Object().Parent() == &content->Object())
                return page;
        }
        return nullptr;
    };
    platform::engine::Ref<QuestSelectInfoPanel> self(this);
    for (auto const& group : mainChapterGroupDatas) {
        auto* page = reusedPage();
        if (!page && content && mainMenuPrefab)
            page = mainMenuPrefab(content->Object());
        if (!page)
            continue;
        page->Setup(group, ChaptersOf(group), [self](GroupPtr const& selected) {
            if (auto* panel = self.Get())
                panel->MainQuestMenuSelected(selected);
        });
        // Both lists take the same pages in the same order, which lets an index reported by the
        // view be used on mainQuestPanels. A group whose page could not be made is missing from
        // both.
        pages.push_back(page);
        mainQuestPanels.emplace_back(page);
    }
    scroll->SetPages(pages);
    // Setup can run many times on the same view. Without removing the earlier listener, each run
    // would add another and one swipe would play the page sound several times.
    if (m_mainPageListener)
        scroll->OnPageChanged.RemoveListener(*m_mainPageListener);
    m_mainPageListener = scroll->OnPageChanged.AddListener([self](std::int32_t index) {
        if (auto* panel = self.Get())
            panel->OnMainMenuPageChanged(index);
    });
}

// Pairs each event group with its chapters and gives the rows to the list. The rows are also kept
// in eventQuestCells, where ShowEventMenu looks for the one to jump to.
void QuestSelectInfoPanel::CreateEventQuestMenuList()
{
    eventQuestCells.clear();
    eventQuestCells.reserve(eventChapterGroupDatas.size());
    for (auto const& group : eventChapterGroupDatas) {
        EventQuestCellData row;
        row.ChapterGroupData = group;
        row.Chapters = ChaptersOf(group);
        eventQuestCells.push_back(std::move(row));
    }
    auto* list = eventQuestMenuScroll.Get();
    if (!list)
        return;
    platform::engine::Ref<QuestSelectInfoPanel> self(this);
    list->SetDataList(eventQuestCells, 0.0f, [self](GroupPtr const& group) {
        if (auto* panel = self.Get())
            panel->EventQuestMenuSelected(group);
    });
}

// Fills the quest menu with one page per chapter of the type and group, chooses the page in front
// and sets the header. A group of 0 means no filter by group, as the rank-up entry uses it.
void QuestSelectInfoPanel::CreateQuestMenuList(QuestType questType, std::int32_t chapterGroup, std::optional<std::int32_t> chapterId)
{
    // With group 0 there is no group data, so the header's countdown stays hidden and no group is
    // remembered.
    currentChapterGroupData = chapterGroup > 0 ? Data::DB::GetQuestChapterGroupData(chapterGroup) : nullptr;
    currentChapterGroup = currentChapterGroupData ? std::optional(currentChapterGroupData->ChapterGroup()) : std::nullopt;
    currentChapterId.reset();
    currentQuestType = questType;

    auto* scroll = questInfoPanelScroll.Get();
    auto* content = scroll ? scroll->ScrollContent() : nullptr;
    std::vector<QuestInfoPanel*> pages;
    questInfoPanels.clear();
    platform::engine::Ref<QuestSelectInfoPanel> self(this);
    for (auto const& info : questChapterInfos) {
        auto const chapter = info ? info->QuestChapterData() : nullptr;
        if (!chapter || chapter->QuestType() != questType)
            continue;
        // For Main and 12, only main chapters of group 12 pass; for RankUp and 0, the rank-up
        // chapters of every group do.
        if (chapterGroup != 0 && chapter->ChapterGroup() != chapterGroup)
            continue;
        auto* page = content && questInfoPanelPrefab ? questInfoPanelPrefab(content->Object()) : nullptr;
        if (!page)
            continue;
        page->Setup(info, [self](QuestInfoPanel* selected) {
            if (auto* panel = self.Get())
                panel->QuestInfoPanelSelected(selected);
        });
        // Ties the auto-battle toggle of the page to the same gate as the taps, so it cannot be
        // changed during a fade or after the panel is gone.
        page->isChangeAccepted = [self] {
            auto* panel = self.Get();
            return panel && panel->isActive;
        };
        pages.push_back(page);
        questInfoPanels.emplace_back(page);
    }
    if (scroll) {
        // The new pages are in place before the listener is exchanged; as in the main list, the
        // old listener goes so that a page change is answered once.
        scroll->SetPages(pages);
        if (m_questPageListener)
            scroll->OnPageChanged.RemoveListener(*m_questPageListener);
        m_questPageListener = scroll->OnPageChanged.AddListener([self](std::int32_t index) {
            if (auto* panel = self.Get())
                panel->OnQuestMenuPageChanged(index);
        });
    }

    // The page to show first: the given chapter, else the one last played in this group, else the last.
    auto const& lastPlayed = IsEventType(questType) ? lastEventQuestChapterInfo
        : questType == QuestType::Main                ? lastMainQuestChapterInfo
                                                      : nullptr;
    std::optional<std::size_t> focus;
    auto pageIndexOf = [&](std::int32_t id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->ChapterInfo->ChapterId() == id)
                return i;
        }
        return std::nullopt;
    };
    // Example with chapters 101, 102, 103: a given 102 gives index 1. If nothing is given and 101
    // was played last in this group, it is 0. Otherwise it is the last page, 2.
    if (chapterId)
        focus = pageIndexOf(*chapterId);
    // The last played chapter counts only when it belongs to the group being opened; for rank-up
    // quests lastPlayed is null and this step is skipped.
    if (!focus && lastPlayed && GroupOf(lastPlayed) == std::optional(chapterGroup))
        focus = pageIndexOf(lastPlayed->ChapterId());
    if (!focus && !pages.empty())
        focus = pages.size() - 1;

    GroupPtr focusGroup;
    // A focus exists only when there are pages, and pages are made only inside the view's content,
    // so scroll is not null here.
    if (focus) {
        auto const& chapter = pages[*focus]->ChapterData;
        // Written directly instead of waiting for the page listener, because the jump may report
        // no change when the view is already on that page.
        currentChapterId = chapter->ChapterId();
        currentQuestType = chapter->QuestType();
        focusGroup = chapter->ChapterGroupData();
        scroll->JumpTo(static_cast<std::int32_t>(*focus));
    }
    // Called even without a page; the group is then null and the header falls back to its general
    // title.
    SetQuestMenuHeader(focusGroup);
}

// Chooses the header by currentQuestType, which must therefore be set beforehand: a banner for
// event and hard quests, a logo and title for main and rank-up ones. Other types leave the header
// as it was.
void QuestSelectInfoPanel::SetQuestMenuHeader(GroupPtr const& group)
{
    auto const type = currentQuestType;
    if (IsEventType(type)) {
        NullExtensions::UpdateActive(questHeaderTitlePanel, false);
        NullExtensions::UpdateActive(questHeaderBannerPanel, true);
        if (auto* text = questHeaderBannerLoadingText.Get()) {
            text->SetText(LoadingText);
            text->Object().SetActive(true);
        }
        // The old banner is hidden while the new one loads, so the picture of another group does
        // not stand over this list.
        NullExtensions::UpdateActive(questHeaderBannerImage, false);
        std::string const name = group ? group->GroupName() : std::string(EventQuestTitle);
        platform::engine::Ref<QuestSelectInfoPanel> self(this);
        // Only the banner of the list shown now: an older list's may answer later.
        auto const request = ++m_bannerRequest;
        // Each request takes the next number. If list A asks as number 4 and list B then as 5, the
        // answer for A finds 5 in m_bannerRequest and is dropped, even when it arrives last.
        ResourceLoader::GetSpriteAsync(AssetType::ChapterIcon, group ? group->GroupImageAssetId() : std::string(),
            OwnerRef(questHeaderBannerImage.Get()),
            [self, name, request](SpritePtr sprite) {
                auto* panel = self.Get();
                if (!panel || panel->m_bannerRequest != request)
                    return;
                if (auto* image = panel->questHeaderBannerImage.Get()) {
                    image->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
                    image->Object().SetActive(sprite != nullptr);
                }
                // The name is written in both cases, but the text is visible only when there is no
                // picture to show instead.
                if (auto* text = panel->questHeaderBannerLoadingText.Get()) {
                    text->SetText(name);
                    text->Object().SetActive(sprite == nullptr);
                }
            },
            nullptr, false);
        // Shows the time left at once; otherwise the header would keep the previous text until the
        // next tick.
        UpdateQuestMenuCountDown();
        return;
    }
    if (type == QuestType::RankUp || type == QuestType::Main) {
        bool const rankUp = type == QuestType::RankUp;
        NullExtensions::UpdateActive(questHeaderTitlePanel, true);
        NullExtensions::UpdateText(questHeaderTitleText, group ? group->GroupName() : std::string(rankUp ? RankUpQuestTitle : MainQuestTitle));
        if (auto* image = questHeaderTitleImage.Get()) {
            auto const& logo = rankUp ? rankupQuestLogoSprite : mainQuestLogoSprite;
            image->SetSprite(logo ? std::optional<platform::ui::Sprite>(*logo) : std::nullopt);
        }
        NullExtensions::UpdateActive(questHeaderBannerPanel, false);
    }
}

// Leaves exactly one menu active. Top forgets the group and chapter; Main and Event forget the
// chapter and type but keep the group; Quest clears nothing, because CreateQuestMenuList then sets
// it all.
void QuestSelectInfoPanel::ActivateMenu(QuestMenuTypes type)
{
    currentMenuType = type;
    NullExtensions::UpdateActive(topMenu, type == QuestMenuTypes::Top);
    NullExtensions::UpdateActive(mainQuestMenu, type == QuestMenuTypes::Main);
    NullExtensions::UpdateActive(eventQuestMenu, type == QuestMenuTypes::Event);
    NullExtensions::UpdateActive(questMenu, type == QuestMenuTypes::Quest);
    if (type == QuestMenuTypes::Top) {
        currentChapterGroup.reset();
        currentChapterGroupData = nullptr;
        currentChapterId.reset();
    } else if (type != QuestMenuTypes::Quest) {
        currentChapterId.reset();
        currentQuestType.reset();
    }
}

void QuestSelectInfoPanel::ShowTopMenu()
{
    ActivateMenu(QuestMenuTypes::Top);
}

// Opens the group pages at the given group, else at the last played one, else at the last page.
// Without pages the menu is shown empty and the remembered group is unchanged.
void QuestSelectInfoPanel::ShowMainMenu(std::optional<std::int32_t> focusGroup)
{
    ActivateMenu(QuestMenuTypes::Main);
    auto const index = FocusIndex(
        mainQuestPanels, [](platform::engine::Ref<MainQuestPanel> const& page) {
            auto* found = page.Get();
            return found && found->ChapterGroupData() ? std::optional(found->ChapterGroupData()->ChapterGroup()) : std::nullopt;
        },
        focusGroup, GroupOf(lastMainQuestChapterInfo));
    if (!index)
        return;
    if (auto* scroll = mainQuestMenuScroll.Get())
        scroll->JumpTo(static_cast<std::int32_t>(*index));
    // The jump reports no change when the view already rests on that page.
    if (auto* page = mainQuestPanels[*index].Get(); page && page->ChapterGroupData()) {
        currentChapterGroupData = page->ChapterGroupData();
        currentChapterGroup = currentChapterGroupData->ChapterGroup();
    }
}

// A saved scroll position wins over any group, so Resume returns to the exact place; otherwise the
// list jumps to the row chosen by FocusIndex.
void QuestSelectInfoPanel::ShowEventMenu(std::optional<std::int32_t> focusGroup, std::optional<float> scrollPosition)
{
    ActivateMenu(QuestMenuTypes::Event);
    auto* list = eventQuestMenuScroll.Get();
    if (!list)
        return;
    if (scrollPosition) {
        list->JumpToScrollPosition(*scrollPosition);
        return;
    }
    auto const index = FocusIndex(
        eventQuestCells, [](EventQuestCellData const& row) {
            return row.ChapterGroupData ? std::optional(row.ChapterGroupData->ChapterGroup()) : std::nullopt;
        },
        focusGroup, GroupOf(lastEventQuestChapterInfo));
    if (index)
        list->JumpToData(eventQuestCells[*index]);
}

void QuestSelectInfoPanel::ShowQuestMenu(QuestType questType, std::int32_t chapterGroup, std::optional<std::int32_t> chapterId)
{
    ActivateMenu(QuestMenuTypes::Quest);
    CreateQuestMenuList(questType, chapterGroup, chapterId);
}

// Also the fallback of Resume. The chapter given to Setup is not used up by opening it, so falling
// back later opens its page again.
void QuestSelectInfoPanel::InitMenu()
{
    auto const chapter = lastChapterInfo ? lastChapterInfo->QuestChapterData() : nullptr;
    if (chapter)
        ShowQuestMenu(chapter->QuestType(), chapter->ChapterGroup(), chapter->ChapterId());
    else
        ShowTopMenu();
}

void QuestSelectInfoPanel::Show()
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1.0f);
    // Runs before isActive is set: the jump to the first page would otherwise play the page sound
    // as if the player had swiped.
    InitMenu();
    IsPause = false;
    isActive = true;
}

// Stops the routine but leaves isActive alone. A stopped change no longer sets the flag back to
// true, so each caller has to decide it.
void QuestSelectInfoPanel::StopChangeMenu()
{
    if (changeMenuCoroutine)
        StopRoutine(changeMenuCoroutine);
    changeMenuCoroutine = {};
}

void QuestSelectInfoPanel::Hide()
{
    StopChangeMenu();
    isActive = false;
}

// Ends a running change, closes the gate and saves the place for Resume. The scroll position is
// read whichever menu is shown, but Resume uses it for the event menu alone.
void QuestSelectInfoPanel::Pause()
{
    IsPause = true;
    StopChangeMenu();
    isActive = false;
    auto* list = eventQuestMenuScroll.Get();
    saveData = SaveData { currentMenuType, currentChapterGroup, currentChapterId, list ? list->ScrollPosition() : 0.0f };
    for (auto const& animation : animations) {
        if (auto* found = animation.Get())
            found->SetBeforeInAnimationPosition();
    }
}

// Returns to the place saved by Pause, or starts as Show does when nothing was saved. The menus
// are rebuilt from the current lists, which may have changed since, so each case checks that its
// menu still makes sense.
void QuestSelectInfoPanel::Resume()
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1.0f);
    if (!saveData) {
        InitMenu();
    } else {
        switch (saveData->MenuType) {
        case QuestMenuTypes::Top:
            ShowTopMenu();
            break;
        case QuestMenuTypes::Main:
            // A group menu exists only for two groups or more, as in TopMenuSelected. If just one
            // group is left, InitMenu decides instead.
            if (mainChapterGroupDatas.size() > 1)
                ShowMainMenu(saveData->ChapterGroup);
            else
                InitMenu();
            break;
        case QuestMenuTypes::Event:
            if (eventChapterGroupDatas.size() >= 2)
                ShowEventMenu(std::nullopt, saveData->EventScrollPosition);
            else
                InitMenu();
            break;
        case QuestMenuTypes::Quest: {
            auto const id = saveData->ChapterId;
            // The chapter is searched anew by id, since Setup may have replaced the infos; without
            // a saved id nothing matches.
            auto const found = std::ranges::find_if(questChapterInfos, [&](auto const& info) { return id && info->ChapterId() == *id; });
            auto const chapter = found == questChapterInfos.end() ? nullptr : (*found)->QuestChapterData();
            if (chapter)
                ShowQuestMenu(chapter->QuestType(), chapter->ChapterGroup(), chapter->ChapterId());
            else
                InitMenu();
            break;
        }
        }
    }
    // The saved place is good for one return; a Resume without a new Pause starts from InitMenu.
    saveData.reset();
    // Undoes the starting state that Pause or Setup gave the fades, so the menus appear at once
    // and without a fade.
    for (auto const& animation : animations) {
        if (auto* found = animation.Get())
            found->SetAfterInAnimationPosition();
    }
    // The dialog was left for a detail screen or the skip dialog, and the kept chapter lets it
    // open again.
    if (IsQuestInfoDialog && SelectChapterInfo)
        OnOpenQuestInfo(SelectChapterInfo);
    IsPause = false;
    isActive = true;
}

bool QuestSelectInfoPanel::StartInAnimation()
{
    return StartAnimations(&Animation::RectTransformAnimation::InAnimationStart);
}

bool QuestSelectInfoPanel::StartOutAnimation()
{
    return StartAnimations(&Animation::RectTransformAnimation::OutAnimationStart);
}

// The start function is passed in, so fading in and out share this loop. True means there are
// animations to wait for; their own results are not used.
bool QuestSelectInfoPanel::StartAnimations(bool (Animation::RectTransformAnimation::*start)())
{
    if (animations.empty())
        return false;
    for (auto const& animation : animations) {
        if (auto* found = animation.Get())
            (found->*start)();
    }
    return true;
}

// The single way to change menus with a fade. A change still running is stopped first, so two
// actions cannot overlap; taps are refused until the new one has finished.
void QuestSelectInfoPanel::StartChangeMenu(std::function<void()> changeAction)
{
    StopChangeMenu();
    isActive = false;
    changeMenuCoroutine = StartRoutine(ChangeMenuRoutine(this, std::move(changeAction)));
}

// Waits out the fade-out, runs the action while the menus are faded, then fades in and opens the
// gate. If the routine is stopped halfway, the gate stays shut until someone else opens it.
platform::engine::Routine QuestSelectInfoPanel::ChangeMenuRoutine(QuestSelectInfoPanel* self, std::function<void()> changeAction)
{
    self->isActive = false;
    if (self->StartOutAnimation())
        co_await platform::engine::WaitSeconds(self->OutAnimationTime);
    if (changeAction)
        changeAction();
    // Those who open the event menu from a tap switch the list's elasticity off before the jump.
    // It comes back one frame later, before the menu fades in.
    if (self->currentMenuType == QuestMenuTypes::Event) {
        co_await platform::engine::WaitFrames(1);
        if (auto* list = self->eventQuestMenuScroll.Get())
            list->ElasticityOn();
    }
    if (self->StartInAnimation())
        co_await platform::engine::WaitSeconds(self->InAnimationTime);
    self->isActive = true;
    // Clears the finished routine, so that a later StopChangeMenu has nothing to stop.
    self->changeMenuCoroutine = {};
}

// Takes 1 for main, 2 for event and 3 for rank-up quests. With two or more groups it opens the
// group menu; with a single one it goes straight to that group's chapters. With no main group,
// entry 1 just fades out and back to the top menu.
void QuestSelectInfoPanel::TopMenuSelected(int menuIndex)
{
    if (!isActive)
        return;
    isActive = false;
    Audio::AudioManager::OnPlayTapSE();
    StartChangeMenu([this, menuIndex] {
        if (menuIndex == 1) {
            if (mainChapterGroupDatas.size() > 1)
                ShowMainMenu(std::nullopt);
            else if (mainChapterGroupDatas.size() == 1)
                ShowQuestMenu(QuestType::Main, mainChapterGroupDatas.front()->ChapterGroup(), std::nullopt);
        } else if (menuIndex == 2) {
            if (eventChapterGroupDatas.size() > 1) {
                if (auto* list = eventQuestMenuScroll.Get())
                    list->ElasticityOff();
                ShowEventMenu(std::nullopt, std::nullopt);
            } else if (eventChapterGroupDatas.size() == 1) {
                auto const& group = eventChapterGroupDatas.front();
                ShowQuestMenu(group->QuestType(), group->ChapterGroup(), std::nullopt);
            }
        } else if (menuIndex == 3) {
            // Rank-up quests have no group menu; all their chapters are shown as one row of pages.
            ShowQuestMenu(QuestType::RankUp, 0, std::nullopt);
        }
    });
}

// Answers the button that covers the closed event entry. No menu changes, so isActive stays true.
void QuestSelectInfoPanel::TopMenuEventEmptySelected()
{
    if (!isActive)
        return;
    Audio::AudioManager::OnPlayTapSE();
    OpenNotice(Data::DBTexts::STR_EVENT_QUEST_EMPTY);
}

void QuestSelectInfoPanel::TopMenuRankupEmptySelected()
{
    if (!isActive)
        return;
    Audio::AudioManager::OnPlayTapSE();
    OpenNotice(Data::DBTexts::STR_RANKUP_QUEST_EMPTY);
}

void QuestSelectInfoPanel::MainQuestMenuSelected(GroupPtr const& group)
{
    if (!isActive || !group)
        return;
    Audio::AudioManager::OnPlayTapSE();
    // The group is captured by value, which keeps it alive until the fade-out has ended and the
    // action runs.
    StartChangeMenu([this, group] { ShowQuestMenu(group->QuestType(), group->ChapterGroup(), std::nullopt); });
}

void QuestSelectInfoPanel::EventQuestMenuSelected(GroupPtr const& group)
{
    // The same steps fit both lists, because the type is taken from the group itself and so is
    // right for event and hard groups.
    MainQuestMenuSelected(group);
}

void QuestSelectInfoPanel::BackTopMenuButtonTapped()
{
    if (!isActive)
        return;
    Audio::AudioManager::OnPlayTapSE();
    StartChangeMenu([this] { ShowTopMenu(); });
}

// Goes back one level by the same rule as the way in: to the group menu when there are two or more
// groups of this kind, else to the top menu. The group just left is passed on, so it is in front
// again.
void QuestSelectInfoPanel::BackQuestMenuButtonTapped()
{
    if (!isActive)
        return;
    Audio::AudioManager::OnPlayTapSE();
    StartChangeMenu([this] {
        if (currentQuestType == QuestType::Main && mainChapterGroupDatas.size() > 1) {
            ShowMainMenu(currentChapterGroup);
        } else if (IsEventType(currentQuestType) && eventChapterGroupDatas.size() > 1) {
            if (auto* list = eventQuestMenuScroll.Get())
                list->ElasticityOff();
            ShowEventMenu(currentChapterGroup, std::nullopt);
        } else {
            ShowTopMenu();
        }
    });
}

// For a return to the top that is not a tap on the panel's own button, hence no tap sound; nothing
// happens when the top menu is already shown.
void QuestSelectInfoPanel::TopMenuTransition()
{
    if (!isActive || currentMenuType == QuestMenuTypes::Top)
        return;
    StartChangeMenu([this] { ShowTopMenu(); });
}

// Remembers the chapter and the page's auto-battle choice before the dialog opens, as the battle
// is started from these after the page may be gone.
void QuestSelectInfoPanel::QuestInfoPanelSelected(QuestInfoPanel* page)
{
    if (!isActive || !page || !page->ChapterInfo || !page->ChapterData)
        return;
    Audio::AudioManager::OnPlayTapSE();
    IsQuestInfoDialog = false;
    IsAutoBattle = page->IsAutoBattle();
    SelectChapterInfo = page->ChapterInfo;
    OnOpenQuestInfo(SelectChapterInfo);
}

// The callback holds its own reference to the chapter info, so the answer is handled for the right
// chapter even if the selection has changed meanwhile.
void QuestSelectInfoPanel::OnOpenQuestInfo(ChapterInfoPtr chapterInfo)
{
    auto const chapter = chapterInfo ? chapterInfo->QuestChapterData() : nullptr;
    if (!chapter)
        return;
    platform::engine::Ref<QuestSelectInfoPanel> self(this);
    QuestInfoDialog::Open(QuestInfoDialogData::FromChapter(*chapter, *chapterInfo), false, {}, {}, [self, chapterInfo](QuestInfoDialog* dialog) {
        if (auto* panel = self.Get())
            panel->OnQuestInfoClosed(*dialog, chapterInfo);
    });
}

// A cancelled dialog covers more than giving up: it may ask for a unit, an enemy or the skip
// dialog, and the selection is then kept for the way back. Only a plain cancel forgets it. A
// confirmed one goes on to the stamina check and the quest start.
void QuestSelectInfoPanel::OnQuestInfoClosed(QuestInfoDialog const& dialog, ChapterInfoPtr const& chapterInfo)
{
    if (dialog.IsCanceled()) {
        if (dialog.HasSelectUnitInfo()) {
            // The detail screen covers home; coming back reopens the dialog (Resume).
            IsQuestInfoDialog = true;
            MenuDestinations::Current().OpenUnitInfoMenu(dialog.SelectUnitInfo);
        } else if (dialog.HasSelectEnemyData()) {
            IsQuestInfoDialog = true;
            MenuDestinations::Current().OpenEnemyInfoMenu(dialog.SelectEnemyData, 0);
        } else if (dialog.ShowQuestSkipDialog) {
            IsQuestInfoDialog = true;
            OnOpenQuestSkip(chapterInfo);
        } else {
            IsQuestInfoDialog = false;
            SelectChapterInfo = nullptr;
        }
        return;
    }
    IsQuestInfoDialog = false;
    auto chapter = chapterInfo->QuestChapterData();
    auto const& user = Data::DB::User();
    // The cost is compared with the player's stamina before anything is sent; when it falls short,
    // the recovery dialog opens in place of the request.
    if (user && chapter && user->HasStamina(chapter->cost)) {
        SelectChapterInfo = nullptr;
        OnQuestStartRequest(std::move(chapter));
        return;
    }
    platform::engine::Ref<QuestSelectInfoPanel> self(this);
    RecoveryStaminaDialog::OpenDialog([self, chapterInfo](RecoveryStaminaDialog* recovery) {
        auto* panel = self.Get();
        if (!panel)
            return;
        if (recovery->IsCanceled()) {
            panel->SelectChapterInfo = nullptr;
            return;
        }
        // After a recovery the quest dialog opens again instead of the battle starting, so the
        // player confirms once more and the stamina is checked anew.
        panel->OnOpenQuestInfo(chapterInfo);
    });
}

void QuestSelectInfoPanel::OnQuestStartRequest(std::shared_ptr<Data::QuestChapterData> chapter)
{
    if (!chapter)
        return;
    // Checked at the moment of starting, because the period may have ended while the dialog was
    // open.
    if (!chapter->IsInTimeLimit()) {
        OpenNotice(Data::DBTexts::STR_QUEST_ISINTIMELIMIT);
        return;
    }
    // Copied now, since another page could change the member before the answer arrives. The answer
    // uses the captured values and not the panel, so it does not depend on the panel still
    // existing.
    bool const isAutoBattle = IsAutoBattle;
    Data::PlayerAPI::RequestQuestStart(
        chapter->ChapterId(),
        [chapter, isAutoBattle](Net::PLResponse<Net::QuestStartResponse> const& response) {
            auto const& answer = response.Data();
            // Without its transaction id the battle's end could never be sent.
            if (!answer || answer->QuestTransactionId().empty()) {
                platform::Log::Error("QuestSelectInfoPanel: the quest start of chapter " + std::to_string(chapter->ChapterId())
                    + " came back without a transaction id; no battle is started");
                // The answer-less failure's message, but the player stays on home: nothing was spent on a battle.
                auto const shown = ApiResultErrorController::MessageFor(nullptr);
                ApiResultErrorController::OnOpenAlertMessage(shown.message, shown.resultCode, Net::APIType::QuestStart, false);
                return;
            }
            BattleSceneHandOff::StartBattleScene(chapter, answer->QuestTransactionId(), isAutoBattle);
        },
        [](Net::PLResponse<Net::QuestStartResponse> const&) { return false; });
}

// Opens the skip dialog and sorts its three endings: short of stamina, cancelled, confirmed. The
// first two lead to another dialog; a confirmed one clears the selection and hands the chapter to
// the skip operation.
void QuestSelectInfoPanel::OnOpenQuestSkip(ChapterInfoPtr chapterInfo)
{
    if (!chapterInfo || !chapterInfo->QuestChapterData())
        return;
    platform::engine::Ref<QuestSelectInfoPanel> self(this);
    QuestSkipDialog::Open(QuestSkipDialogData::FromChapter(*chapterInfo->QuestChapterData()), false, {}, {},
        [self, chapterInfo](QuestSkipDialog* dialog) {
            auto* panel = self.Get();
            if (!panel)
                return;
            if (dialog->IsCanceled() && dialog->ShowStaminaDialog) {
                // The skip dialog comes back whether or not the player recovered stamina, as the
                // result of the recovery dialog is not looked at.
                RecoveryStaminaDialog::OpenDialog([self, chapterInfo](RecoveryStaminaDialog*) {
                    if (auto* again = self.Get())
                        again->OnOpenQuestSkip(chapterInfo);
                });
            } else if (dialog->IsCanceled()) {
                panel->OnOpenQuestInfo(chapterInfo);
            } else {
                panel->IsQuestInfoDialog = false;
                panel->SelectChapterInfo = nullptr;
                auto chapter = chapterInfo->QuestChapterData();
                // The period is tested again here, after the dialog, for the same reason as in
                // OnQuestStartRequest.
                if (chapter->IsInTimeLimit())
                    panel->OnQuestSkipRequest(chapter);
                else
                    MessageDialog::Open(std::make_shared<MessageDialogData>(
                        std::string(Data::DBTexts::STR_QUEST_ISINTIMELIMIT), std::nullopt, false, std::nullopt, std::nullopt, true));
            }
        });
}

// Does nothing when Setup was given no operation. The time limit is the caller's to check.
void QuestSelectInfoPanel::OnQuestSkipRequest(std::shared_ptr<Data::QuestChapterData> chapter)
{
    // Taken first: the operation may set the panel up again.
    if (auto skip = OnQuestSkip)
        skip(std::move(chapter));
}

void QuestSelectInfoPanel::OnMainMenuPageChanged(std::int32_t index)
{
    // Sound only while the panel takes taps: jumps made by Show, Resume or a menu change happen
    // with isActive false and stay silent.
    if (isActive)
        Audio::AudioManager::OnPlaySE(Data::DB::GetSeAudioClip(ScrollPageSound));
    if (index < 0 || static_cast<std::size_t>(index) >= mainQuestPanels.size())
        return;
    // Keeps the remembered group in step with the page in front, which Pause saves and Resume
    // returns to.
    if (auto* page = mainQuestPanels[static_cast<std::size_t>(index)].Get(); page && page->ChapterGroupData()) {
        currentChapterGroupData = page->ChapterGroupData();
        currentChapterGroup = currentChapterGroupData->ChapterGroup();
    }
}

// Follows the chapter in front. The group is not touched: within a chosen group all pages share
// it, and in the rank-up list none is set.
void QuestSelectInfoPanel::OnQuestMenuPageChanged(std::int32_t index)
{
    if (isActive)
        Audio::AudioManager::OnPlaySE(Data::DB::GetSeAudioClip(ScrollPageSound));
    if (index < 0 || static_cast<std::size_t>(index) >= questInfoPanels.size())
        return;
    if (auto* page = questInfoPanels[static_cast<std::size_t>(index)].Get(); page && page->ChapterData) {
        currentChapterId = page->ChapterData->ChapterId();
        currentQuestType = page->ChapterData->QuestType();
    }
}

void QuestSelectInfoPanel::WorkingCountDown()
{
    UpdateTopMenuCountDown();
    UpdateQuestMenuCountDown();
}

// Finds the event group that ends soonest and opens or closes the event entry. No remaining time
// means a group without an end; zero or less means it is over. With one endless group, one at 300
// and one at 0, the entry is open and shows 300.
void QuestSelectInfoPanel::UpdateTopMenuCountDown()
{
    std::optional<std::int32_t> nearest;
    bool endless = false;
    for (auto const& group : eventChapterGroupDatas) {
        auto const remain = group->RemainSeconds();
        if (!remain)
            endless = true;
        else if (*remain > 0)
            nearest = nearest ? std::min(*nearest, *remain) : *remain;
    }
    // The countdown needs a running group that has an end. If only endless groups are left, the
    // entry stays open without one.
    NullExtensions::UpdateActive(topMenuEventRemainTimePanel, nearest.has_value());
    if (nearest)
        NullExtensions::UpdateText(topMenuEventRemainTimeText, RemainText(*nearest));
    // When every group has run out, the entry closes while the panel is open, and the empty button
    // takes its place.
    bool const open = endless || nearest.has_value();
    if (auto* button = topMenuEventButton.Get())
        button->SetInteractable(open);
    NullExtensions::UpdateActive(topMenuEventButtonEmpty, !open);
}

// Hidden without a group or for a group that has no end. With 90 seconds left the remaining time
// is shown; at 0 the text changes to the ended notice and stays visible.
void QuestSelectInfoPanel::UpdateQuestMenuCountDown()
{
    auto const remain = currentChapterGroupData ? currentChapterGroupData->RemainSeconds() : std::nullopt;
    NullExtensions::UpdateActive(questHeaderRemainTimePanel, remain.has_value());
    if (remain)
        NullExtensions::UpdateText(questHeaderRemainTimeText, *remain > 0 ? RemainText(*remain) : std::string(PeriodEndedText));
}

}
