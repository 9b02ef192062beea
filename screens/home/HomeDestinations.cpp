#include "screens/home/HomeDestinations.h"

#include "screens/home/HomeMenu.h"
#include "screens/presents/MailBoxDialog.h"

namespace Brenmar::Menu {

void HomeDestinations::OpenHomeMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    HomeMenu::StartMenu(transition, std::move(onLoaded));
}

void HomeDestinations::OnEnablePreBattleSceneFlag(MenuBase& menu)
{
    if (auto* home = dynamic_cast<HomeMenu*>(&menu))
        home->OnEnablePreBattleSceneFlag();
}

void HomeDestinations::OpenMailBoxDialog(std::function<void()> onClosed)
{
    MailBoxDialog::Open(nullptr, false, {}, {}, [onClosed = std::move(onClosed)](MailBoxDialog*) {
        if (onClosed)
            onClosed();
    });
}

}
