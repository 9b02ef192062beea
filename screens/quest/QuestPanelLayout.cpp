#include "screens/quest/QuestPanelLayout.h"

#include "foundation/RectTransformAnimation.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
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

namespace Brenmar::Menu {

using platform::engine::Engine;
using platform::engine::SceneObject;
using platform::engine::Vector2;

namespace {

// A page apart: the panel's width, so one page shows at a time.
constexpr float PageDistance = 1080.0f;
constexpr float RowSpacing = 20.0f;

// A copy of a template of the package, or null with a log line.
SceneObject* FromPackage(Engine& engine, std::string const& path, SceneObject& parent)
{
    auto asset = platform::assets::LocalStore::Of(engine).Load(path);
    auto found = asset ? asset->As<platform::assets::ObjectTemplate>() : nullptr;
    if (!found) {
        platform::Log::Error("QuestPanelLayout: no template '" + path + "' in the package");
        return nullptr;
    }
    return found->Instantiate(engine, &parent);
}

template<typename T = SceneObject>
T* Find(SceneObject& root, std::string_view path)
{
    return platform::assets::TemplateBinding::Find<T>(&root, path);
}

void OnTap(SceneObject& root, std::string_view path, std::function<void()> action)
{
    if (auto* button = Find<platform::ui::Button>(root, path))
        button->onClick.AddListener(std::move(action));
}

MainQuestPanel* BuildMainPage(Engine& engine, SceneObject& parent)
{
    auto* root = FromPackage(engine, QuestPanelLayout::MainQuestPanelPath, parent);
    if (!root)
        return nullptr;
    auto& page = root->AddComponent<MainQuestPanel>();
    platform::engine::Ref<MainQuestPanel> self(&page);
    OnTap(*root, "ButtonMainQuestGroup", [self] {
        if (auto* found = self.Get())
            found->OnButtonTapped();
    });
    page.loadingPanel = Find(*root, "LoadingPanel");
    page.loadingText = Find<platform::ui::Text>(*root, "LoadingPanel/LoadingText");
    page.chapterPanel = Find(*root, "ChapterPanel");
    page.chapterImage = Find<platform::ui::Image>(*root, "ChapterPanel/ChapterImage");
    page.imageQuestNew = Find(*root, "ImageQuestNew");
    page.imageQuestClear = Find(*root, "ImageQuestClear");
    return &page;
}

QuestInfoPanel* BuildChapterPage(Engine& engine, SceneObject& parent)
{
    auto* root = FromPackage(engine, QuestPanelLayout::QuestInfoPanelPath, parent);
    if (!root)
        return nullptr;
    auto& page = root->AddComponent<QuestInfoPanel>();
    platform::engine::Ref<QuestInfoPanel> self(&page);
    OnTap(*root, "ButtonQuestInfo", [self] {
        if (auto* found = self.Get())
            found->OnInfoPanelButtonTapped();
    });
    page.imageChapter = Find<platform::ui::Image>(*root, "ImageChapter");
    page.textName = Find<platform::ui::Text>(*root, "TextName");
    page.textCost = Find<platform::ui::Text>(*root, "TextCost");
    page.imageQuestNew = Find(*root, "ImageQuestNew");
    page.imageQuestClear = Find(*root, "ImageQuestClear");
    return &page;
}

EventQuestCellView* BuildEventRow(Engine& engine, SceneObject& content)
{
    auto* root = FromPackage(engine, QuestPanelLayout::EventQuestCellViewPath, content);
    if (!root)
        return nullptr;
    auto& cell = root->AddComponent<EventQuestCellView>();
    platform::engine::Ref<EventQuestCellView> self(&cell);
    OnTap(*root, "ButtonEventQuestGroup", [self] {
        if (auto* found = self.Get())
            found->OnCellButtonClick();
    });
    cell.loadingText = Find<platform::ui::Text>(*root, "LoadingText");
    cell.bannerPanel = Find(*root, "BannerPanel");
    cell.bannerImage = Find<platform::ui::Image>(*root, "BannerPanel/BannerImage");
    cell.remainTimePanel = Find(*root, "RemainTimePanel");
    cell.remainTimeText = Find<platform::ui::Text>(*root, "RemainTimePanel/RemainTimeText");
    cell.imageQuestNew = Find(*root, "ImageQuestNew");
    cell.imageQuestClear = Find(*root, "ImageQuestClear");
    return &cell;
}

// A tap on the button at `path` calls the panel's handler, while the panel lives.
template<typename... Args>
void Bind(SceneObject& root, std::string_view path, QuestSelectInfoPanel& panel, void (QuestSelectInfoPanel::*handler)(Args...), Args... args)
{
    platform::engine::Ref<QuestSelectInfoPanel> self(&panel);
    OnTap(root, path, [self, handler, args...] {
        if (auto* found = self.Get())
            (found->*handler)(args...);
    });
}

SelectableScrollRect* PagedView(SceneObject& root, std::string_view path)
{
    auto* scroll = Find<platform::ui::ScrollRect>(root, path);
    if (!scroll)
        return nullptr;
    auto& paged = scroll->Object().AddComponent<SelectableScrollRect>();
    paged.scrollRect = scroll;
    paged.direction = SelectableScrollRect::Direction::Horizontal;
    paged.pageSize = PageDistance;
    paged.Initialize();
    return &paged;
}

EventQuestScrollController* EventList(Engine& engine, SceneObject& root)
{
    auto* scroll = Find<platform::ui::ScrollRect>(root, "Menus/EventQuestMenu/EventQuestScroll");
    if (!scroll)
        return nullptr;
    auto& list = scroll->Object().AddComponent<RecyclingListView>();
    list.scrollRect = scroll;
    list.spacing = RowSpacing;
    auto& controller = scroll->Object().AddComponent<EventQuestScrollController>();
    controller.scroller = &list;
    controller.scrollRect = scroll;
    controller.view = &scroll->Object();
    controller.emptyView = Find(root, "Menus/EventQuestMenu/EventQuestEmpty");
    controller.cellViewPrefab = [&engine](SceneObject& content) { return BuildEventRow(engine, content); };
    return &controller;
}

}

QuestSelectInfoPanel* QuestPanelLayout::Build(Engine& engine, SceneObject& parent)
{
    auto* root = FromPackage(engine, PanelPath, parent);
    if (!root)
        return nullptr;
    auto& panel = root->AddComponent<QuestSelectInfoPanel>();
    panel.canvasGroup = root->GetComponent<platform::ui::CanvasGroup>();

    // The menus fade out and in around each change of menu.
    if (auto* menus = Find(*root, "Menus")) {
        auto& fade = menus->AddComponent<Animation::RectTransformAnimation>();
        fade.playOnStart = false;
        fade.inFadeAnimation = { true, 0.0f, 1.0f, panel.InAnimationTime, 0.0f, {} };
        fade.outFadeAnimation = { true, 1.0f, 0.0f, panel.OutAnimationTime, 0.0f, {} };
        panel.animations.emplace_back(&fade);
    }

    panel.topMenu = Find(*root, "Menus/TopMenu");
    Bind(*root, "Menus/TopMenu/ButtonMainQuest", panel, &QuestSelectInfoPanel::TopMenuSelected, 1);
    Bind(*root, "Menus/TopMenu/ButtonEventQuest", panel, &QuestSelectInfoPanel::TopMenuSelected, 2);
    Bind(*root, "Menus/TopMenu/ButtonRankUpQuest", panel, &QuestSelectInfoPanel::TopMenuSelected, 3);
    Bind(*root, "Menus/TopMenu/ButtonEventQuest/ButtonEventQuestEmpty", panel, &QuestSelectInfoPanel::TopMenuEventEmptySelected);
    Bind(*root, "Menus/TopMenu/ButtonRankUpQuest/ButtonRankUpQuestEmpty", panel, &QuestSelectInfoPanel::TopMenuRankupEmptySelected);
    panel.topMenuEventButton = Find<platform::ui::Button>(*root, "Menus/TopMenu/ButtonEventQuest");
    panel.topMenuEventButtonEmpty = Find(*root, "Menus/TopMenu/ButtonEventQuest/ButtonEventQuestEmpty");
    panel.topMenuEventRemainTimePanel = Find(*root, "Menus/TopMenu/ButtonEventQuest/EventRemainTimePanel");
    panel.topMenuEventRemainTimeText = Find<platform::ui::Text>(*root, "Menus/TopMenu/ButtonEventQuest/EventRemainTimePanel/EventRemainTimeText");
    panel.topMenuRankUpButton = Find<platform::ui::Button>(*root, "Menus/TopMenu/ButtonRankUpQuest");
    panel.topMenuRankUpButtonEmpty = Find(*root, "Menus/TopMenu/ButtonRankUpQuest/ButtonRankUpQuestEmpty");

    panel.mainQuestMenu = Find(*root, "Menus/MainQuestMenu");
    Bind(*root, "Menus/MainQuestMenu/ButtonBackTopMenu", panel, &QuestSelectInfoPanel::BackTopMenuButtonTapped);
    panel.mainQuestMenuScroll = PagedView(*root, "Menus/MainQuestMenu/MainQuestScroll");
    panel.mainMenuPrefab = [&engine](SceneObject& page) { return BuildMainPage(engine, page); };

    panel.eventQuestMenu = Find(*root, "Menus/EventQuestMenu");
    Bind(*root, "Menus/EventQuestMenu/ButtonBackTopMenu", panel, &QuestSelectInfoPanel::BackTopMenuButtonTapped);
    panel.eventQuestMenuScroll = EventList(engine, *root);

    panel.questMenu = Find(*root, "Menus/QuestMenu");
    Bind(*root, "Menus/QuestMenu/ButtonBackQuestMenu", panel, &QuestSelectInfoPanel::BackQuestMenuButtonTapped);
    panel.questHeaderTitlePanel = Find(*root, "Menus/QuestMenu/QuestHeaderTitlePanel");
    panel.questHeaderTitleImage = Find<platform::ui::Image>(*root, "Menus/QuestMenu/QuestHeaderTitlePanel/QuestHeaderTitleImage");
    panel.questHeaderTitleText = Find<platform::ui::Text>(*root, "Menus/QuestMenu/QuestHeaderTitlePanel/QuestHeaderTitleText");
    panel.questHeaderBannerPanel = Find(*root, "Menus/QuestMenu/QuestHeaderBannerPanel");
    panel.questHeaderBannerImage = Find<platform::ui::Image>(*root, "Menus/QuestMenu/QuestHeaderBannerPanel/QuestHeaderBannerImage");
    panel.questHeaderBannerLoadingText = Find<platform::ui::Text>(*root, "Menus/QuestMenu/QuestHeaderBannerPanel/QuestHeaderBannerLoadingText");
    panel.questHeaderRemainTimePanel = Find(*root, "Menus/QuestMenu/QuestHeaderRemainTimePanel");
    panel.questHeaderRemainTimeText = Find<platform::ui::Text>(*root, "Menus/QuestMenu/QuestHeaderRemainTimePanel/QuestHeaderRemainTimeText");
    panel.questInfoPanelScroll = PagedView(*root, "Menus/QuestMenu/QuestInfoScroll");
    panel.questInfoPanelPrefab = [&engine](SceneObject& page) { return BuildChapterPage(engine, page); };
    return &panel;
}

}
