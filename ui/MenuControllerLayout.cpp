/*
 * Builds the object that carries the screen stack by copying a template and attaching behaviours
 * to the parts found in it by name path. Build wires the back bar, the help button and the
 * connecting panel first, then adds the controller and fills its references from the same copy. A
 * part that is not found leaves its behaviour off or its reference null and does not stop the
 * build. RegisterDialogScenes works on its own and hands the engine to the shared dialog classes.
 */
#include "ui/MenuControllerLayout.h"

#include "foundation/ConnectingPanel.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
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
#include "ui/PartTemplate.h"
#include "ui/TutorialDialog.h"
#include "ui/UserRankUpDialog.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;

namespace {

// Gives null when the copy has no part at that path, so callers test the result before they wire
// anything to it.
template<typename T>
T* AddTo(SceneObject* root, std::string_view path)
{
    auto* object = TemplateBinding::Find(root, path);
    return object ? &object->AddComponent<T>() : nullptr;
}

void BindConnectingPanel(SceneObject* root)
{
    using Bind = MenuControllerLayout::Bind;
    auto* panel = AddTo<ConnectingPanel>(root, Bind::ConnectingPanel);
    if (!panel)
        return;
    panel->canvasTouchBlock = TemplateBinding::Find<platform::ui::Canvas>(root, Bind::TouchBlock);
    panel->goTouchBlockPanel = TemplateBinding::Find(root, Bind::TouchBlockPanel);
    // The object and the slider come from the same path: one to show and hide the bar, the other
    // to set its value.
    panel->goProgress = TemplateBinding::Find(root, Bind::Progress);
    panel->sliderProgress = TemplateBinding::Find<platform::ui::Slider>(root, Bind::Progress);
    panel->textProgress = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextProgress);
}

}

MenuController& MenuControllerLayout::Build(platform::engine::Engine& engine)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, nullptr);
    // The binding below is skipped on this road, so the fallback controller's references all stay
    // unset and code that uses them has to allow for null.
    if (!root)
        return engine.CreateObject<platform::ui::RectTransform>("MenuController", nullptr).AddComponent<MenuController>();

    if (auto* back = AddTo<MenuBackController>(root, Bind::MenuBack)) {
        back->textScreenName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextScreenName);
        // The handler keeps a plain pointer to the component; the button and the component sit in
        // the same copy of the template.
        TemplateBinding::OnClick(root, Bind::ButtonBack, [back] { back->OnBackButtonTapped(); });
    }
    if (auto* info = AddTo<InfoButtonController>(root, Bind::InfoButton))
        TemplateBinding::OnClick(root, Bind::ButtonInfo, [info] { info->OnInfoButtonTapped(); });
    // Has to run before the controller is filled: the ConnectingPanel added here is the component
    // that conectingPanel looks up by type below.
    BindConnectingPanel(root);

    auto& controller = root->AddComponent<MenuController>();
    controller.canvasRectTransform = dynamic_cast<platform::ui::RectTransform*>(&root->GetTransform());
    controller.goBackgroundRoot = TemplateBinding::Find(root, Bind::BackgroundRoot);
    controller.goMenuRoot = TemplateBinding::Find(root, Bind::MenuRoot);
    controller.goMenuContentRoot = TemplateBinding::Find(root, Bind::MenuContentRoot);
    controller.goOverlayMenuRoot = TemplateBinding::Find(root, Bind::OverlayMenuRoot);
    controller.goOverlayDialogRoot = TemplateBinding::Find(root, Bind::OverlayDialogRoot);
    controller.goAlertDialogRoot = TemplateBinding::Find(root, Bind::AlertDialogRoot);
    controller.goTochBlocker = TemplateBinding::Find(root, Bind::TouchBlocker);
    // The image carries the colour of the fade and the canvas group on the same object its alpha,
    // hence two lookups of one path.
    controller.imageFadeScreen = TemplateBinding::Find<platform::ui::Image>(root, Bind::FadeScreen);
    controller.canvasFadeScreen = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::FadeScreen);
    controller.conectingPanel = TemplateBinding::Find<ConnectingPanel>(root, Bind::ConnectingPanel);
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
