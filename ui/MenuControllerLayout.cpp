#include "ui/MenuControllerLayout.h"

#include "foundation/ConnectingPanel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/DialogTemplate.h"
#include "ui/InfoButtonController.h"
#include "ui/MenuBackController.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"
#include "ui/TutorialDialog.h"
#include "ui/UiBuilder.h"
#include "ui/UserRankUpDialog.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

using platform::engine::SceneObject;

namespace {

ConnectingPanel& BuildConnectingPanel(platform::engine::Engine& engine, SceneObject& parent)
{
    auto& root = UiBuilder::Stretch(engine, "ConnectingPanel", &parent).Object();
    auto& panel = root.AddComponent<ConnectingPanel>();
    auto& blockObject = UiBuilder::Stretch(engine, "TouchBlock", &root).Object();
    auto& blockCanvas = blockObject.AddComponent<platform::ui::Canvas>();
    blockCanvas.SetEnabled(false);
    panel.canvasTouchBlock = &blockCanvas;
    auto& blockPanel = UiBuilder::Stretch(engine, "Panel", &blockObject).Object();
    blockPanel.AddComponent<platform::ui::Image>().SetColor({ 0.0f, 0.0f, 0.0f, 0.3f });
    blockPanel.SetActive(false);
    panel.goTouchBlockPanel = &blockPanel;
    auto& progress = UiBuilder::Centered(engine, "Progress", &root, { 800.0f, 50.0f }, { 0.0f, -400.0f }).Object();
    panel.sliderProgress = &progress.AddComponent<platform::ui::Slider>();
    panel.textProgress = &UiBuilder::AddText(engine, "TextProgress", &progress, { 200.0f, 50.0f }, { 0.0f, 60.0f });
    progress.SetActive(false);
    panel.goProgress = &progress;
    return panel;
}

}

MenuController& MenuControllerLayout::Build(platform::engine::Engine& engine)
{
    auto& rootRect = UiBuilder::Stretch(engine, "MenuController", nullptr);
    auto& root = rootRect.Object();
    root.AddComponent<platform::ui::Canvas>();

    auto& background = UiBuilder::Stretch(engine, "BackgroundRoot", &root).Object();
    background.SetActive(false); // the controller shows it when it is created
    auto& menuRoot = UiBuilder::Stretch(engine, "MenuRoot", &root).Object();
    auto& contentRoot = UiBuilder::Stretch(engine, "MenuContentRoot", &menuRoot).Object();
    auto& overlayMenuRoot = UiBuilder::Stretch(engine, "OverlayMenuRoot", &root).Object();

    auto& backBar = UiBuilder::Centered(engine, "MenuBack", &root, { 1080.0f, 120.0f }, { 0.0f, 780.0f }).Object();
    auto& back = backBar.AddComponent<MenuBackController>();
    back.textScreenName = &UiBuilder::AddText(engine, "TextScreenName", &backBar, { 700.0f, 100.0f }, { 100.0f, 0.0f });
    auto* backPointer = &back;
    UiBuilder::AddButton(engine, "ButtonBack", &backBar, { 200.0f, 100.0f }, { -420.0f, 0.0f }, [backPointer] {
        backPointer->OnBackButtonTapped();
    }, "戻る");

    auto& infoObject = UiBuilder::Centered(engine, "InfoButton", &root, { 120.0f, 120.0f }, { 460.0f, 780.0f }).Object();
    auto& info = infoObject.AddComponent<InfoButtonController>();
    auto* infoPointer = &info;
    UiBuilder::AddButton(engine, "ButtonInfo", &infoObject, { 120.0f, 120.0f }, {}, [infoPointer] { infoPointer->OnInfoButtonTapped(); }, "?");

    auto& blocker = UiBuilder::Stretch(engine, "TouchBlocker", &root).Object();
    blocker.AddComponent<platform::ui::Image>().SetColor(platform::engine::Color::Clear());
    blocker.SetActive(false);

    auto& overlayDialogRoot = UiBuilder::Stretch(engine, "OverlayDialogRoot", &root).Object();
    auto& alertDialogRoot = UiBuilder::Stretch(engine, "AlertDialogRoot", &root).Object();
    auto& connecting = BuildConnectingPanel(engine, root);

    auto& fadeObject = UiBuilder::Stretch(engine, "FadeScreen", &root).Object();
    auto& fadeImage = fadeObject.AddComponent<platform::ui::Image>();
    auto& fadeGroup = fadeObject.AddComponent<platform::ui::CanvasGroup>();
    fadeObject.SetActive(false);

    auto& controller = root.AddComponent<MenuController>();
    controller.canvasRectTransform = &rootRect;
    controller.goBackgroundRoot = &background;
    controller.goMenuRoot = &menuRoot;
    controller.goMenuContentRoot = &contentRoot;
    controller.goOverlayMenuRoot = &overlayMenuRoot;
    controller.goOverlayDialogRoot = &overlayDialogRoot;
    controller.goAlertDialogRoot = &alertDialogRoot;
    controller.goTochBlocker = &blocker;
    controller.imageFadeScreen = &fadeImage;
    controller.canvasFadeScreen = &fadeGroup;
    controller.conectingPanel = &connecting;
    return controller;
}

void MenuControllerLayout::RegisterDialogScenes(platform::engine::Engine& engine)
{
    MessageDialog::RegisterScene(engine);
    WebViewDialog::RegisterScene(engine);
    TutorialDialog::RegisterScene(engine);
    UserRankUpDialog::RegisterScene(engine);
    DialogTemplate::RegisterScene(engine);
}

}
