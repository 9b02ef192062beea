/*
 * Carries the network layer's dialogs and connecting panel over to the menu framework. Panel calls
 * are passed straight to MenuController, while the two dialog calls first check that its instance
 * exists and otherwise use the base class.
 */
#include "app/MenuErrorDialogHost.h"

#include "foundation/SceneManagerUtil.h"
#include "platform/core/Log.h"
#include "screens/connecting/AppliStorePromptDialog.h"
#include "screens/title/TitleMenu.h"
#include "ui/MenuController.h"
#include "ui/MessageDialog.h"

#include <memory>

namespace app {

using Brenmar::Menu::MenuController;
using Brenmar::Menu::MessageDialog;

bool MenuErrorDialogHost::IsTitleMenuLoaded() const
{
    return Brenmar::SceneManagerUtil::IsLoaded(Brenmar::Menu::TitleMenu::ClassName);
}

void MenuErrorDialogHost::ShowConnectingPanel(int progressMax, bool showProgress)
{
    MenuController::ShowConnectingPanel(progressMax, showProgress);
}

void MenuErrorDialogHost::HideConnectingPanel()
{
    MenuController::HideConnectingPanel();
}

void MenuErrorDialogHost::SetEnableHideConnectingPanel(bool enable)
{
    MenuController::SetEnableHideConnectingPanel(enable);
}

void MenuErrorDialogHost::OpenMessageDialog(std::string const& text, std::function<void()> onClosed)
{
    // Checked on each call, so dialogs start to open as soon as a controller exists. This branch
    // must return, because onClosed has been moved away.
    if (!MenuController::Instance()) {
        ErrorDialogHost::OpenMessageDialog(text, std::move(onClosed));
        return;
    }
    // No title, no cancel button, the default button text, a background tap closes.
    auto data = std::make_shared<MessageDialog::DialogData>(text);
    // The lambda owns the closing action. An empty std::function throws when called, hence the
    // test before the call.
    MessageDialog::Open(std::move(data), false, {}, {}, [onClosed = std::move(onClosed)](MessageDialog*) {
        if (onClosed)
            onClosed();
    });
}

void MenuErrorDialogHost::OpenStorePromptDialog(std::string const& text)
{
    if (!MenuController::Instance()) {
        ErrorDialogHost::OpenStorePromptDialog(text);
        return;
    }
    using Brenmar::Menu::AppliStorePromptDialog;
    AppliStorePromptDialog::Open(std::make_shared<AppliStorePromptDialog::DialogData>(text));
}

}
