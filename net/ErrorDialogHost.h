#pragma once

#include <functional>
#include <string>

namespace Brenmar {

// What the request road and the standard error dialog need of the screen
// framework: whether the title screen is loaded, the connecting panel, a
// message dialog and the store prompt. The framework room sits above this
// one; it derives from this class and the first scene installs its instance
// in the engine's registry.
//
// Without an installed host nothing can be shown: messages go to the log as
// errors and a closing action runs at once, so a call that must return to the
// title still does.
class ErrorDialogHost {
public:
    virtual ~ErrorDialogHost() = default;

    // The scene "TitleMenu" is among the loaded scenes.
    virtual bool IsTitleMenuLoaded() const;

    // The one shared touch-blocking panel (no count: the first hide hides it).
    // `progressMax` 0 and `showProgress` false: no progress bar.
    virtual void ShowConnectingPanel(int progressMax, bool showProgress);
    // Hides it unless a caller turned hiding off to keep it up over a sequence.
    virtual void HideConnectingPanel();
    virtual void SetEnableHideConnectingPanel(bool enable);
    // Re-enables hiding of the connecting panel, then hides it, even when a
    // caller had kept it up over a sequence of requests.
    virtual void ForceHideConnectingPanel();

    // Opens an ordinary message dialog: no title, no cancel button, default
    // button text, background tap closes. `onClosed` runs once it closed.
    virtual void OpenMessageDialog(std::string const& text, std::function<void()> onClosed);
    // Opens the store prompt of an outdated application; its button opens the
    // store page. It has no closing action.
    virtual void OpenStorePromptDialog(std::string const& text);
};

}
