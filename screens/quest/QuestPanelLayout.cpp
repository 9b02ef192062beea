/*
 * Builds the quest selection panel from its package templates and wires it before any quest data
 * is known. Build copies the panel, adds its component, stores the parts found by path and binds
 * the taps. It hands the panel factories for group pages and chapter pages, and the event list a
 * factory for its rows, so those copies are made later, when the lists are filled. A factory
 * leaves the copy without data; the panel calls Setup on the pages it gets. The lambdas keep the
 * engine by reference, so the engine has to outlive the panel.
 */
#include "screens/quest/QuestPanelLayout.h"

#include "foundation/RectTransformAnimation.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/quest/EventQuestCellView.h"
#include "screens/quest/EventQuestScrollController.h"
#include "screens/quest/MainQuestPanel.h"
#include "screens/quest/QuestInfoPanel.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "screens/parts/RecyclingListView.h"
#include "ui/PartTemplate.h"
#include "ui/SelectableScrollRect.h"

namespace Brenmar::Menu {

using platform::engine::Engine;
using platform::engine::SceneObject;
using platform::engine::Vector2;
using MainPageBind = QuestPanelLayout::MainPageBind;
using ChapterPageBind = QuestPanelLayout::ChapterPageBind;
using EventRowBind = QuestPanelLayout::EventRowBind;
using PanelBind = QuestPanelLayout::PanelBind;

namespace {

// A page apart: the panel's width, so one page shows at a time.
constexpr float PageDistance = 1080.0f;
// Gap handed to the event list through its spacing; the paged views are spaced by PageDistance
// instead.
constexpr float RowSpacing = 20.0f;

// Without a type argument the result is the object itself, which is what the panels that are
// merely switched on and off need; with one it is that component on the object.
template<typename T = SceneObject>
T* Find(SceneObject& root, std::string_view path)
{
    // The result can be null, so PagedView, EventList and the fade setup in Build test it before
    // they add components to it.
    return platform::assets::TemplateBinding::Find<T>(&root, path);
}

// A tap on the button at `path` calls the component's handler, while the component lives.
template<typename T, typename... Args>
void Bind(SceneObject& root, std::string_view path, T& target, void (T::*handler)(Args...), Args... args)
{
    // The Ref lets a late tap find out that its component is gone. Args is deduced from the
    // handler and from the values alike, so both must agree exactly: a handler taking int accepts
    // 1, but not 1L.
    platform::engine::Ref<T> self(&target);
    // The handler and its arguments are captured by value, as the tap comes long after this call
    // has returned.
    platform::assets::TemplateBinding::OnClick(&root, path, [self, handler, args...] {
        if (auto* found = self.Get())
            (found->*handler)(args...);
    });
}

// A copy of a page or row template with its component T, its button bound to `tap`.
template<typename T>
T* CopyWithTap(Engine& engine, char const* path, SceneObject& parent, std::string_view button, void (T::*tap)())
{
    // The copy becomes a child of the parent at once. When nothing could be made, null travels
    // through the page builders up to the list code, which leaves that page out.
    auto* root = PartTemplate::Instantiate(engine, path, &parent);
    if (!root)
        return nullptr;
    // The component has to exist before the button is bound, because Bind makes its Ref from it.
    // The caller gets a plain pointer for filling in the parts and must not delete it.
    auto& made = root->AddComponent<T>();
    Bind(*root, button, made, tap);
    return &made;
}

// Serves as the panel's mainMenuPrefab. CreateMainQuestMenuList calls it for a group only when no
// page of the previous list can be reused, and then calls Setup, which relies on the parts stored
// here.
MainQuestPanel* BuildMainPage(Engine& engine, SceneObject& parent)
{
    auto* page = CopyWithTap(engine, QuestPanelLayout::MainQuestPanelPath, parent, MainPageBind::ButtonMainQuestGroup, &MainQuestPanel::OnButtonTapped);
    if (!page)
        return nullptr;
    // The paths in MainPageBind start at the page's own root, so the same names in another copy
    // are not found by mistake.
    auto& root = page->Object();
    page->loadingPanel = Find(root, MainPageBind::LoadingPanel);
    page->loadingText = Find<platform::ui::Text>(root, MainPageBind::LoadingText);
    page->chapterPanel = Find(root, MainPageBind::ChapterPanel);
    page->chapterImage = Find<platform::ui::Image>(root, MainPageBind::ChapterImage);
    page->imageQuestNew = Find(root, MainPageBind::ImageQuestNew);
    page->imageQuestClear = Find(root, MainPageBind::ImageQuestClear);
    return page;
}

// Serves as the panel's questInfoPanelPrefab. Unlike group pages, chapter pages are not reused:
// CreateQuestMenuList asks for a new one for each matching chapter whenever it fills the quest
// menu.
QuestInfoPanel* BuildChapterPage(Engine& engine, SceneObject& parent)
{
    auto* page = CopyWithTap(engine, QuestPanelLayout::QuestInfoPanelPath, parent, ChapterPageBind::ButtonQuestInfo, &QuestInfoPanel::OnInfoPanelButtonTapped);
    if (!page)
        return nullptr;
    auto& root = page->Object();
    page->imageChapter = Find<platform::ui::Image>(root, ChapterPageBind::ImageChapter);
    page->textName = Find<platform::ui::Text>(root, ChapterPageBind::TextName);
    page->textCost = Find<platform::ui::Text>(root, ChapterPageBind::TextCost);
    page->imageQuestNew = Find(root, ChapterPageBind::ImageQuestNew);
    page->imageQuestClear = Find(root, ChapterPageBind::ImageQuestClear);
    page->imageCondition = Find(root, ChapterPageBind::ImageCondition);
    page->scoreRankImage = Find<platform::ui::Image>(root, ChapterPageBind::ScoreRankImage);
    // The toggle and its two parts below belong together: the image and the text are children of
    // the toggle in the template.
    page->isAutoBattle = Find<platform::ui::Toggle>(root, ChapterPageBind::ToggleAutoBattle);
    page->imgAutoBattle = Find<platform::ui::Image>(root, ChapterPageBind::ImgAutoBattle);
    page->textAutoBattle = Find<platform::ui::Text>(root, ChapterPageBind::TextAutoBattle);
    return page;
}

// Serves as the event list's cellViewPrefab. It ties the row's tap and parts together and writes
// no group data into them.
EventQuestCellView* BuildEventRow(Engine& engine, SceneObject& content)
{
    auto* cell = CopyWithTap(engine, QuestPanelLayout::EventQuestCellViewPath, content, EventRowBind::ButtonEventQuestGroup, &EventQuestCellView::OnCellButtonClick);
    if (!cell)
        return nullptr;
    auto& root = cell->Object();
    cell->loadingText = Find<platform::ui::Text>(root, EventRowBind::LoadingText);
    cell->bannerPanel = Find(root, EventRowBind::BannerPanel);
    cell->bannerImage = Find<platform::ui::Image>(root, EventRowBind::BannerImage);
    cell->remainTimePanel = Find(root, EventRowBind::RemainTimePanel);
    cell->remainTimeText = Find<platform::ui::Text>(root, EventRowBind::RemainTimeText);
    cell->imageQuestNew = Find(root, EventRowBind::ImageQuestNew);
    cell->imageQuestClear = Find(root, EventRowBind::ImageQuestClear);
    return cell;
}

// Turns a plain scroll view of the template into a paged one by adding SelectableScrollRect to the
// same object. Null when the path holds no ScrollRect; the panel then has no view to put pages in.
SelectableScrollRect* PagedView(SceneObject& root, std::string_view path)
{
    auto* scroll = Find<platform::ui::ScrollRect>(root, path);
    if (!scroll)
        return nullptr;
    auto& paged = scroll->Object().AddComponent<SelectableScrollRect>();
    // The view, direction and page size are set ahead of Initialize, so that it finds them in
    // place.
    paged.scrollRect = scroll;
    paged.direction = SelectableScrollRect::Direction::Horizontal;
    // Must match the width of a page: with 1080, page 0 rests at offset 0, page 1 at 1080 and page
    // 2 at 2160.
    paged.pageSize = PageDistance;
    paged.Initialize();
    return &paged;
}

// Puts two components on the object of the event scroll view: the recycling list, and the
// controller that is given that list, the scroll view, the empty notice and the row factory. The
// panel talks to the controller alone.
EventQuestScrollController* EventList(Engine& engine, SceneObject& root)
{
    auto* scroll = Find<platform::ui::ScrollRect>(root, PanelBind::EventQuestScroll);
    if (!scroll)
        return nullptr;
    auto& list = scroll->Object().AddComponent<RecyclingListView>();
    list.scrollRect = scroll;
    list.spacing = RowSpacing;
    auto& controller = scroll->Object().AddComponent<EventQuestScrollController>();
    controller.scroller = &list;
    controller.scrollRect = scroll;
    // The scroll view's own object is the filled view, while the empty notice is its sibling under
    // EventQuestMenu, so either can be shown without the other.
    controller.view = &scroll->Object();
    controller.emptyView = Find(root, PanelBind::EventQuestEmpty);
    // The engine is captured by reference and used each time a row is made, long after Build has
    // returned.
    controller.cellViewPrefab = [&engine](SceneObject& content) { return BuildEventRow(engine, content); };
    return &controller;
}

}

// The order of use is Build, then Setup with the quest data, then Show. A missing part inside the
// template does not stop the build; a missing template does.
QuestSelectInfoPanel* QuestPanelLayout::Build(Engine& engine, SceneObject& parent)
{
    auto* root = PartTemplate::Instantiate(engine, PanelPath, &parent);
    if (!root)
        return nullptr;
    auto& panel = root->AddComponent<QuestSelectInfoPanel>();
    // Setup, Show and Resume set the panel's visibility through this group, and QuestPanelView
    // reads its alpha to decide whether the panel is shown.
    panel.canvasGroup = root->GetComponent<platform::ui::CanvasGroup>();

    // The menus fade out and in around each change of menu.
    if (auto* menus = Find(*root, PanelBind::Menus)) {
        auto& fade = menus->AddComponent<Animation::RectTransformAnimation>();
        // The panel starts the fades itself from StartAnimations, so they must not run on their
        // own.
        fade.playOnStart = false;
        // The durations come from the same two panel values that ChangeMenuRoutine waits for,
        // which keeps the fade and the wait equally long.
        fade.inFadeAnimation = { true, 0.0f, 1.0f, panel.InAnimationTime, 0.0f, {} };
        fade.outFadeAnimation = { true, 1.0f, 0.0f, panel.OutAnimationTime, 0.0f, {} };
        // Without the Menus object this list stays empty; StartAnimations then returns false and
        // menus change without a wait.
        panel.animations.emplace_back(&fade);
    }

    panel.topMenu = Find(*root, PanelBind::TopMenu);
    // The numbers are the branches of TopMenuSelected: 1 opens the main quests, 2 the event quests
    // and 3 the rank-up quests.
    Bind(*root, PanelBind::ButtonMainQuest, panel, &QuestSelectInfoPanel::TopMenuSelected, 1);
    Bind(*root, PanelBind::ButtonEventQuest, panel, &QuestSelectInfoPanel::TopMenuSelected, 2);
    Bind(*root, PanelBind::ButtonRankUpQuest, panel, &QuestSelectInfoPanel::TopMenuSelected, 3);
    // The two empty buttons lie inside the entry buttons and are active while the entry is closed;
    // their taps open a notice instead of a menu.
    Bind(*root, PanelBind::ButtonEventQuestEmpty, panel, &QuestSelectInfoPanel::TopMenuEventEmptySelected);
    Bind(*root, PanelBind::ButtonRankUpQuestEmpty, panel, &QuestSelectInfoPanel::TopMenuRankupEmptySelected);
    // The button bound above is also kept as a part, because the panel turns it on and off as
    // event groups come and run out.
    panel.topMenuEventButton = Find<platform::ui::Button>(*root, PanelBind::ButtonEventQuest);
    panel.topMenuEventButtonEmpty = Find(*root, PanelBind::ButtonEventQuestEmpty);
    panel.topMenuEventRemainTimePanel = Find(*root, PanelBind::EventRemainTimePanel);
    panel.topMenuEventRemainTimeText = Find<platform::ui::Text>(*root, PanelBind::EventRemainTimeText);
    panel.topMenuRankUpButton = Find<platform::ui::Button>(*root, PanelBind::ButtonRankUpQuest);
    panel.topMenuRankUpButtonEmpty = Find(*root, PanelBind::ButtonRankUpQuestEmpty);

    panel.mainQuestMenu = Find(*root, PanelBind::MainQuestMenu);
    Bind(*root, PanelBind::MainBackTopMenu, panel, &QuestSelectInfoPanel::BackTopMenuButtonTapped);
    panel.mainQuestMenuScroll = PagedView(*root, PanelBind::MainQuestScroll);
    // Stored for later: the pages are made in CreateMainQuestMenuList, once the groups are known.
    panel.mainMenuPrefab = [&engine](SceneObject& page) { return BuildMainPage(engine, page); };

    panel.eventQuestMenu = Find(*root, PanelBind::EventQuestMenu);
    // The main and event menus share one back handler, since both lead to the top menu.
    Bind(*root, PanelBind::EventBackTopMenu, panel, &QuestSelectInfoPanel::BackTopMenuButtonTapped);
    panel.eventQuestMenuScroll = EventList(engine, *root);

    panel.questMenu = Find(*root, PanelBind::QuestMenu);
    Bind(*root, PanelBind::ButtonBackQuestMenu, panel, &QuestSelectInfoPanel::BackQuestMenuButtonTapped);
    panel.questHeaderTitlePanel = Find(*root, PanelBind::QuestHeaderTitlePanel);
    panel.questHeaderTitleImage = Find<platform::ui::Image>(*root, PanelBind::QuestHeaderTitleImage);
    panel.questHeaderTitleText = Find<platform::ui::Text>(*root, PanelBind::QuestHeaderTitleText);
    panel.questHeaderBannerPanel = Find(*root, PanelBind::QuestHeaderBannerPanel);
    panel.questHeaderBannerImage = Find<platform::ui::Image>(*root, PanelBind::QuestHeaderBannerImage);
    panel.questHeaderBannerLoadingText = Find<platform::ui::Text>(*root, PanelBind::QuestHeaderBannerLoadingText);
    panel.questHeaderRemainTimePanel = Find(*root, PanelBind::QuestHeaderRemainTimePanel);
    panel.questHeaderRemainTimeText = Find<platform::ui::Text>(*root, PanelBind::QuestHeaderRemainTimeText);
    panel.questInfoPanelScroll = PagedView(*root, PanelBind::QuestInfoScroll);
    // Called while the quest menu is being filled, with the scroll view's content as the parent.
    panel.questInfoPanelPrefab = [&engine](SceneObject& page) { return BuildChapterPage(engine, page); };
    return &panel;
}

}
