/*
 * Keeps the back bar's title and return target between a screen's show and the player's tap, which
 * passes the stored target to the screen stack.
 */
#include "ui/MenuBackController.h"

#include "platform/ui/Text.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"

namespace Brenmar::Menu {

void MenuBackController::Show()
{
    if (auto* bar = Instance())
        bar->Object().SetActive(true);
}

void MenuBackController::Hide()
{
    if (auto* bar = Instance())
        bar->Object().SetActive(false);
}

void MenuBackController::Setup(std::string const& screenName, std::string const& backMenuName)
{
    auto* bar = Instance();
    if (!bar)
        return;
    if (auto* text = bar->textScreenName.Get())
        text->SetText(screenName);
    bar->backMenuName = backMenuName;
}

void MenuBackController::ResetTargetMenuName()
{
    if (auto* bar = Instance())
        bar->backMenuName.clear();
}

std::string MenuBackController::TargetMenuName()
{
    auto* bar = Instance();
    return bar ? bar->backMenuName : std::string();
}

void MenuBackController::OnBackButtonTapped()
{
    if (!MenuController::IsUIEnable())
        return;
    MenuAudio::Cancel();
    // The stack pops until the target is on top: with A, B, C stacked and target A, both C and B
    // are unloaded and A is shown. A target that is not stacked is loaded instead.
    if (auto* controller = MenuController::Instance())
        controller->BackMenu(backMenuName, MenuTransition::Fade);
}

}
