#pragma once

#include <functional>
#include <string>

namespace Brenmar {

// What the standard error dialog needs of the screen framework: whether the
// title screen is loaded, the connecting panel, and a message dialog. The
// framework room sits above this one; it derives from this class and
// installs its instance with platform::Current<ErrorDialogHost>::Scope.
//
// Without an installed host nothing can be shown: the message goes to the
// log as an error and the closing action runs at once, so a call that must
// return to the title still does.
class ErrorDialogHost {
public:
    virtual ~ErrorDialogHost() = default;

    // The scene "TitleMenu" is among the loaded scenes.
    virtual bool IsTitleMenuLoaded() const;
    // Re-enables hiding of the connecting panel, then hides it, even when a
    // caller had kept it up over a sequence of requests.
    virtual void ForceHideConnectingPanel();
    // Opens an ordinary message dialog: no title, no cancel button, default
    // button text, background tap closes. `onClosed` runs once it closed.
    virtual void OpenMessageDialog(std::string const& text, std::function<void()> onClosed);
};

}
