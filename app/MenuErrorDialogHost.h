#pragma once

#include "net/ErrorDialogHost.h"

namespace app {

// The request road's dialogs and connecting panel over the screen framework:
// the error and logout messages open as ordinary message dialogs under the
// overlay root, the panel is the screen stack's own, and "is the title up"
// asks the loaded scenes. Without a screen stack the road's own fallback
// serves (the message is logged and the closing action runs at once), so a
// call that must return to the title still does.
class MenuErrorDialogHost : public Brenmar::ErrorDialogHost {
public:
    bool IsTitleMenuLoaded() const override;
    void ShowConnectingPanel(int progressMax, bool showProgress) override;
    void HideConnectingPanel() override;
    void SetEnableHideConnectingPanel(bool enable) override;
    void OpenMessageDialog(std::string const& text, std::function<void()> onClosed) override;
    void OpenStorePromptDialog(std::string const& text) override;
};

}
