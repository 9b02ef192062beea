#include "screens/quest/QuestPanelLayout.h"

#include "foundation/RectTransformAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/quest/EventQuestCellView.h"
#include "screens/quest/EventQuestScrollController.h"
#include "screens/quest/MainQuestPanel.h"
#include "screens/quest/QuestInfoPanel.h"
#include "screens/quest/QuestSelectInfoPanel.h"
#include "screens/quest/RecyclingListView.h"
#include "ui/SelectableScrollRect.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

using platform::engine::Engine;
using platform::engine::SceneObject;
using platform::engine::Vector2;

namespace {

constexpr Vector2 PanelSize { 1080.0f, 1400.0f };
constexpr Vector2 PageSize { 900.0f, 900.0f };
constexpr float PageDistance = 1080.0f;

SceneObject& Part(Engine& engine, char const* name, SceneObject* parent, Vector2 size, Vector2 offset = {}, bool active = true)
{
    auto& object = UiBuilder::Centered(engine, name, parent, size, offset).Object();
    object.SetActive(active);
    return object;
}

platform::ui::Image& AddImage(Engine& engine, char const* name, SceneObject* parent, Vector2 size, Vector2 offset = {})
{
    auto& image = Part(engine, name, parent, size, offset).AddComponent<platform::ui::Image>();
    image.SetRaycastTarget(false);
    return image;
}

// A mark the page shows or hides as a whole.
SceneObject& Mark(Engine& engine, char const* name, SceneObject* parent, Vector2 offset)
{
    auto& image = AddImage(engine, name, parent, { 120.0f, 60.0f }, offset);
    image.Object().SetActive(false);
    return image.Object();
}

// A scroll view with its content; the content is the view's only child.
platform::ui::ScrollRect& ScrollView(Engine& engine, char const* name, SceneObject* parent, Vector2 size, Vector2 offset)
{
    auto& view = Part(engine, name, parent, size, offset);
    view.AddComponent<platform::ui::Image>();
    auto& scroll = view.AddComponent<platform::ui::ScrollRect>();
    scroll.SetContent(&UiBuilder::Centered(engine, "Content", &view, { 100.0f, 100.0f }));
    return scroll;
}

SelectableScrollRect& PagedView(Engine& engine, char const* name, SceneObject* parent, Vector2 offset)
{
    auto& scroll = ScrollView(engine, name, parent, { PanelSize.x, PageSize.y }, offset);
    auto& paged = scroll.Object().AddComponent<SelectableScrollRect>();
    paged.scrollRect = &scroll;
    paged.direction = SelectableScrollRect::Direction::Horizontal;
    paged.pageSize = PageDistance;
    paged.Initialize();
    return paged;
}

MainQuestPanel* BuildMainPage(Engine& engine, SceneObject& parent)
{
    auto& root = Part(engine, "MainQuestPanel", &parent, PageSize);
    auto& page = root.AddComponent<MainQuestPanel>();
    platform::engine::Ref<MainQuestPanel> self(&page);
    UiBuilder::AddButton(engine, "ButtonMainQuestGroup", &root, PageSize, {}, [self] {
        if (auto* found = self.Get())
            found->OnButtonTapped();
    });
    auto& loading = Part(engine, "LoadingPanel", &root, { 800.0f, 200.0f });
    page.loadingPanel = &loading;
    page.loadingText = &UiBuilder::AddText(engine, "LoadingText", &loading, { 800.0f, 200.0f }, {});
    auto& chapter = Part(engine, "ChapterPanel", &root, { 800.0f, 600.0f }, {}, false);
    page.chapterPanel = &chapter;
    page.chapterImage = &AddImage(engine, "ChapterImage", &chapter, { 800.0f, 600.0f });
    page.imageQuestNew = &Mark(engine, "ImageQuestNew", &root, { -360.0f, 400.0f });
    page.imageQuestClear = &Mark(engine, "ImageQuestClear", &root, { 360.0f, 400.0f });
    return &page;
}

QuestInfoPanel* BuildChapterPage(Engine& engine, SceneObject& parent)
{
    auto& root = Part(engine, "QuestInfoPanel", &parent, PageSize);
    auto& page = root.AddComponent<QuestInfoPanel>();
    platform::engine::Ref<QuestInfoPanel> self(&page);
    UiBuilder::AddButton(engine, "ButtonQuestInfo", &root, PageSize, {}, [self] {
        if (auto* found = self.Get())
            found->OnInfoPanelButtonTapped();
    });
    page.imageChapter = &AddImage(engine, "ImageChapter", &root, { 800.0f, 500.0f }, { 0.0f, 100.0f });
    page.textName = &UiBuilder::AddText(engine, "TextName", &root, { 800.0f, 80.0f }, { 0.0f, -250.0f });
    page.textCost = &UiBuilder::AddText(engine, "TextCost", &root, { 800.0f, 60.0f }, { 0.0f, -350.0f });
    page.imageQuestNew = &Mark(engine, "ImageQuestNew", &root, { -360.0f, 400.0f });
    page.imageQuestClear = &Mark(engine, "ImageQuestClear", &root, { 360.0f, 400.0f });
    return &page;
}

EventQuestCellView* BuildEventRow(Engine& engine, SceneObject& content)
{
    Vector2 const size { 1000.0f, EventQuestCellData::DefaultCellSize };
    auto& root = Part(engine, "Normal", &content, size);
    auto& cell = root.AddComponent<EventQuestCellView>();
    platform::engine::Ref<EventQuestCellView> self(&cell);
    UiBuilder::AddButton(engine, "ButtonEventQuestGroup", &root, size, {}, [self] {
        if (auto* found = self.Get())
            found->OnCellButtonClick();
    });
    cell.loadingText = &UiBuilder::AddText(engine, "LoadingText", &root, { 900.0f, 100.0f }, {});
    auto& banner = Part(engine, "BannerPanel", &root, { 1000.0f, 170.0f }, {}, false);
    cell.bannerPanel = &banner;
    cell.bannerImage = &AddImage(engine, "BannerImage", &banner, { 1000.0f, 170.0f });
    auto& remain = Part(engine, "RemainTimePanel", &root, { 300.0f, 50.0f }, { 330.0f, -50.0f }, false);
    cell.remainTimePanel = &remain;
    cell.remainTimeText = &UiBuilder::AddText(engine, "RemainTimeText", &remain, { 300.0f, 50.0f }, {});
    cell.imageQuestNew = &Mark(engine, "ImageQuestNew", &root, { -420.0f, 50.0f });
    cell.imageQuestClear = &Mark(engine, "ImageQuestClear", &root, { 420.0f, 50.0f });
    return &cell;
}

void BuildTopMenu(Engine& engine, QuestSelectInfoPanel& panel, SceneObject& menus)
{
    auto& top = Part(engine, "TopMenu", &menus, PanelSize);
    panel.topMenu = &top;
    platform::engine::Ref<QuestSelectInfoPanel> self(&panel);
    auto call = [self](void (QuestSelectInfoPanel::*handler)()) {
        return [self, handler] {
            if (auto* found = self.Get())
                (found->*handler)();
        };
    };
    auto select = [self](int index) {
        return [self, index] {
            if (auto* found = self.Get())
                found->TopMenuSelected(index);
        };
    };
    UiBuilder::AddButton(engine, "ButtonMainQuest", &top, { 900.0f, 300.0f }, { 0.0f, 400.0f }, select(1), QuestSelectInfoPanel::MainQuestTitle);

    auto& event = UiBuilder::AddButton(engine, "ButtonEventQuest", &top, { 900.0f, 300.0f }, { 0.0f, 0.0f }, select(2), QuestSelectInfoPanel::EventQuestTitle);
    panel.topMenuEventButton = &event;
    auto& eventEmpty = UiBuilder::AddButton(engine, "ButtonEventQuestEmpty", &event.Object(), { 900.0f, 300.0f }, {},
        call(&QuestSelectInfoPanel::TopMenuEventEmptySelected));
    eventEmpty.Object().SetActive(false);
    panel.topMenuEventButtonEmpty = &eventEmpty.Object();
    auto& remain = Part(engine, "EventRemainTimePanel", &event.Object(), { 300.0f, 60.0f }, { 280.0f, -110.0f }, false);
    panel.topMenuEventRemainTimePanel = &remain;
    panel.topMenuEventRemainTimeText = &UiBuilder::AddText(engine, "EventRemainTimeText", &remain, { 300.0f, 60.0f }, {});

    auto& rankUp = UiBuilder::AddButton(engine, "ButtonRankUpQuest", &top, { 900.0f, 300.0f }, { 0.0f, -400.0f }, select(3), QuestSelectInfoPanel::RankUpQuestTitle);
    panel.topMenuRankUpButton = &rankUp;
    auto& rankUpEmpty = UiBuilder::AddButton(engine, "ButtonRankUpQuestEmpty", &rankUp.Object(), { 900.0f, 300.0f }, {},
        call(&QuestSelectInfoPanel::TopMenuRankupEmptySelected));
    rankUpEmpty.Object().SetActive(false);
    panel.topMenuRankUpButtonEmpty = &rankUpEmpty.Object();
}

void BackButton(Engine& engine, QuestSelectInfoPanel& panel, SceneObject& menu, char const* name, void (QuestSelectInfoPanel::*handler)())
{
    platform::engine::Ref<QuestSelectInfoPanel> self(&panel);
    UiBuilder::AddButton(engine, name, &menu, { 200.0f, 100.0f }, { -420.0f, 620.0f }, [self, handler] {
        if (auto* found = self.Get())
            (found->*handler)();
    }, "戻る");
}

void BuildMainMenu(Engine& engine, QuestSelectInfoPanel& panel, SceneObject& menus)
{
    auto& menu = Part(engine, "MainQuestMenu", &menus, PanelSize);
    panel.mainQuestMenu = &menu;
    BackButton(engine, panel, menu, "ButtonBackTopMenu", &QuestSelectInfoPanel::BackTopMenuButtonTapped);
    panel.mainQuestMenuScroll = &PagedView(engine, "MainQuestScroll", &menu, { 0.0f, -50.0f });
    panel.mainMenuPrefab = [&engine](SceneObject& parent) { return BuildMainPage(engine, parent); };
}

void BuildEventMenu(Engine& engine, QuestSelectInfoPanel& panel, SceneObject& menus)
{
    auto& menu = Part(engine, "EventQuestMenu", &menus, PanelSize);
    panel.eventQuestMenu = &menu;
    BackButton(engine, panel, menu, "ButtonBackTopMenu", &QuestSelectInfoPanel::BackTopMenuButtonTapped);
    auto& scroll = ScrollView(engine, "EventQuestScroll", &menu, { 1000.0f, 1100.0f }, { 0.0f, -50.0f });
    scroll.SetHorizontal(false);
    scroll.SetMovementType(platform::ui::ScrollRect::MovementType::Elastic);
    auto& list = scroll.Object().AddComponent<RecyclingListView>();
    list.scrollRect = &scroll;
    list.spacing = 20.0f;
    auto& controller = scroll.Object().AddComponent<EventQuestScrollController>();
    controller.scroller = &list;
    controller.scrollRect = &scroll;
    controller.view = &scroll.Object();
    controller.emptyView = &Part(engine, "EventQuestEmpty", &menu, { 1000.0f, 1100.0f }, { 0.0f, -50.0f }, false);
    controller.cellViewPrefab = [&engine](SceneObject& content) { return BuildEventRow(engine, content); };
    panel.eventQuestMenuScroll = &controller;
}

void BuildQuestMenu(Engine& engine, QuestSelectInfoPanel& panel, SceneObject& menus)
{
    auto& menu = Part(engine, "QuestMenu", &menus, PanelSize);
    panel.questMenu = &menu;
    BackButton(engine, panel, menu, "ButtonBackQuestMenu", &QuestSelectInfoPanel::BackQuestMenuButtonTapped);

    auto& title = Part(engine, "QuestHeaderTitlePanel", &menu, { 800.0f, 150.0f }, { 80.0f, 600.0f }, false);
    panel.questHeaderTitlePanel = &title;
    panel.questHeaderTitleImage = &AddImage(engine, "QuestHeaderTitleImage", &title, { 150.0f, 150.0f }, { -320.0f, 0.0f });
    panel.questHeaderTitleText = &UiBuilder::AddText(engine, "QuestHeaderTitleText", &title, { 600.0f, 150.0f }, { 80.0f, 0.0f });

    auto& banner = Part(engine, "QuestHeaderBannerPanel", &menu, { 800.0f, 150.0f }, { 80.0f, 600.0f }, false);
    panel.questHeaderBannerPanel = &banner;
    panel.questHeaderBannerImage = &AddImage(engine, "QuestHeaderBannerImage", &banner, { 800.0f, 150.0f });
    panel.questHeaderBannerLoadingText = &UiBuilder::AddText(engine, "QuestHeaderBannerLoadingText", &banner, { 800.0f, 150.0f }, {});

    auto& remain = Part(engine, "QuestHeaderRemainTimePanel", &menu, { 300.0f, 60.0f }, { 380.0f, 500.0f }, false);
    panel.questHeaderRemainTimePanel = &remain;
    panel.questHeaderRemainTimeText = &UiBuilder::AddText(engine, "QuestHeaderRemainTimeText", &remain, { 300.0f, 60.0f }, {});

    panel.questInfoPanelScroll = &PagedView(engine, "QuestInfoScroll", &menu, { 0.0f, -100.0f });
    panel.questInfoPanelPrefab = [&engine](SceneObject& parent) { return BuildChapterPage(engine, parent); };
}

}

QuestSelectInfoPanel& QuestPanelLayout::Build(Engine& engine, SceneObject& parent)
{
    auto& root = UiBuilder::Centered(engine, "QuestSelectInfoPanel", &parent, PanelSize, { 0.0f, -20.0f }).Object();
    auto& group = root.AddComponent<platform::ui::CanvasGroup>();
    group.SetAlpha(0.0f);
    auto& panel = root.AddComponent<QuestSelectInfoPanel>();
    panel.canvasGroup = &group;

    // The menus fade out and in around each change of menu.
    auto& menus = UiBuilder::Centered(engine, "Menus", &root, PanelSize).Object();
    auto& fade = menus.AddComponent<Animation::RectTransformAnimation>();
    fade.playOnStart = false;
    fade.inFadeAnimation = { true, 0.0f, 1.0f, panel.InAnimationTime, 0.0f, {} };
    fade.outFadeAnimation = { true, 1.0f, 0.0f, panel.OutAnimationTime, 0.0f, {} };
    panel.animations.emplace_back(&fade);

    BuildTopMenu(engine, panel, menus);
    BuildMainMenu(engine, panel, menus);
    BuildEventMenu(engine, panel, menus);
    BuildQuestMenu(engine, panel, menus);
    return panel;
}

}
