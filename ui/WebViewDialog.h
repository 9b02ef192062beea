#pragma once

#include "platform/device/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class WebViewDialogData;

// A web page (help, news, terms…) in the device's embedded web view, laid
// over the dialog's frame. With IsIgnoreTime its transitions run on
// unscaled time, for pages opened while the game's time is stopped.
class WebViewDialog : public DialogBase<WebViewDialog, WebViewDialogData> {
public:
    static constexpr char const* ClassName = "WebViewDialog";
    static constexpr int ShowMilliseconds = 400;
    // The dialog's panel in the package; the parts bound by name path in a copy of it.
    static constexpr char const* TemplatePath = "Menu/Dialogs/WebViewDialog";
    struct Bind {
        static constexpr std::string_view Frame = "Frame";
        static constexpr std::string_view ButtonClose = "ButtonClose";
        static constexpr std::array All { Frame, ButtonClose };
    };

    // The device's web view, the engine's.
    platform::device::WebView& webView() const;
    platform::engine::Ref<platform::ui::RectTransform> frameRect;
    bool isUnscaledTime { false };

    bool IsUnscaledTime() const override { return isUnscaledTime; }
    void OnOpen() override;
    platform::engine::Routine OnPrepare() override;
    void OnOpened() override;
    // The page goes at once, while the dialog plays its way out.
    void OnClose() override;
    void OnClosed() override { }

    static void RegisterScene(platform::engine::Engine& engine);

protected:
    // A dialog force-closed (logout) takes its page with it.
    void OnDestroy() override;
};

class WebViewDialogData : public DialogDataBase {
public:
    explicit WebViewDialogData(std::string url, bool isIgnoreTime = false)
        : Url(std::move(url))
        , IsIgnoreTime(isIgnoreTime)
    {
    }

    std::string Url;
    bool IsIgnoreTime;
};

}
