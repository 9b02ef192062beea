/*
 * Stands in for the screen framework: panel calls do nothing, and dialog texts go to the error
 * log.
 */
#include "net/ErrorDialogHost.h"

#include "platform/core/Log.h"

namespace Brenmar {

bool ErrorDialogHost::IsTitleMenuLoaded() const
{
    return false;
}

void ErrorDialogHost::ShowConnectingPanel(int, bool)
{
}

void ErrorDialogHost::HideConnectingPanel()
{
}

void ErrorDialogHost::SetEnableHideConnectingPanel(bool)
{
}

void ErrorDialogHost::ForceHideConnectingPanel()
{
    // Hiding is enabled first, since a host may ignore the hide while it is off. Both calls are
    // virtual and reach the derived host.
    SetEnableHideConnectingPanel(true);
    HideConnectingPanel();
}

void ErrorDialogHost::OpenMessageDialog(std::string const& text, std::function<void()> onClosed)
{
    platform::Log::Error("ErrorDialogHost: no dialog host installed; message not shown: " + text);
    // Runs before this function returns.
    if (onClosed)
        onClosed();
}

void ErrorDialogHost::OpenStorePromptDialog(std::string const& text)
{
    platform::Log::Error("ErrorDialogHost: no dialog host installed; store prompt not shown: " + text);
}

}
