#include "net/ErrorDialogHost.h"

#include "platform/core/Log.h"

namespace Brenmar {

bool ErrorDialogHost::IsTitleMenuLoaded() const
{
    return false;
}

void ErrorDialogHost::ForceHideConnectingPanel()
{
}

void ErrorDialogHost::OpenMessageDialog(std::string const& text, std::function<void()> onClosed)
{
    platform::Log::Error("ErrorDialogHost: no dialog host installed; message not shown: " + text);
    if (onClosed)
        onClosed();
}

}
