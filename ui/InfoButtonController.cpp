/*
 * Switches the help button's object and stores the page that a tap hands to the web view dialog.
 */
#include "ui/InfoButtonController.h"

#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

void InfoButtonController::Show()
{
    if (auto* button = Instance())
        button->Object().SetActive(true);
}

void InfoButtonController::Hide()
{
    if (auto* button = Instance())
        button->Object().SetActive(false);
}

void InfoButtonController::Setup(std::string const& infoUrl)
{
    if (auto* button = Instance())
        button->infoUrl = infoUrl;
}

void InfoButtonController::OnInfoButtonTapped()
{
    // A tap is dropped while a screen change or dialog opening holds the lock, or while the fade
    // screen is active.
    if (!MenuController::IsUIEnable())
        return;
    MenuAudio::Tap();
    WebViewDialog::Open(std::make_shared<WebViewDialog::DialogData>(infoUrl, false));
}

}
