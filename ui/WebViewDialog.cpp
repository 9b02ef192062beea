/*
 * Lays the engine's web view over the dialog's frame and ties the page to the dialog's life.
 * OnOpen places the view and starts loading, OnOpened fades it in, OnClose hides it, and OnDestroy
 * closes it if it is still in use. The view comes from the engine's services, not from the dialog,
 * so each hook fetches it through webView().
 */
#include "ui/WebViewDialog.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/device/WebView.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/DialogLayout.h"

#include <algorithm>
#include <chrono>

namespace Brenmar::Menu {

platform::device::WebView& WebViewDialog::webView() const
{
    return GetEngine().Services().GetOrCreate<platform::device::WebView>();
}

namespace {

// The frame's rectangle in screen pixels from the top left, as the web view takes it.
platform::device::WebViewRect ScreenRectOf(platform::ui::RectTransform const& rect, float screenHeight)
{
    // Corners 0 and 2 are taken as opposite ones; min and max keep width and height from going
    // negative whichever comes first.
    auto const corners = rect.GetWorldCorners();
    float const left = std::min(corners[0].x, corners[2].x);
    float const right = std::max(corners[0].x, corners[2].x);
    float const bottom = std::min(corners[0].y, corners[2].y);
    float const top = std::max(corners[0].y, corners[2].y);
    // World y grows upwards, the view's downwards: on a 1920 high screen, a frame from y 200 to
    // 1700 starts at 220 and is 1500 high.
    return { left, screenHeight - top, right - left, top - bottom };
}

}

void WebViewDialog::OnOpen()
{
    isUnscaledTime = dialogData ? dialogData->IsIgnoreTime : false;
    auto& view = webView();
    view.ClearCache();
    if (auto* frame = frameRect.Get())
        view.SetFrame(ScreenRectOf(*frame, static_cast<float>(GetEngine().Screen().height)));
    // The cache is cleared and the frame set by now, so a missing address skips only the load.
    if (!dialogData || dialogData->Url.empty()) {
        platform::Log::Warning("WebViewDialog: opened without an address; no page is loaded");
        return;
    }
    view.Load(dialogData->Url);
}

platform::engine::Routine WebViewDialog::OnPrepare()
{
    // Waits a single frame, not for the page to finish loading.
    co_await platform::engine::NextFrame();
}

void WebViewDialog::OnOpened()
{
    webView().Show(platform::device::WebViewFade::Off, std::chrono::milliseconds(ShowMilliseconds));
}

void WebViewDialog::OnClose()
{
    webView().Hide();
}

void WebViewDialog::OnDestroy()
{
    auto& view = webView();
    // A page still loading counts as in use even while hidden; a hidden, idle view is left alone.
    if (view.IsVisible() || view.IsLoading())
        view.Close();
}

void WebViewDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<WebViewDialog>(e, frame);
        // Without a panel frameRect stays empty, and OnOpen then leaves the view's rectangle
        // unchanged.
        if (!frame.panel)
            return;
        dialog.frameRect = TemplateBinding::Find<platform::ui::RectTransform>(frame.panel, Bind::Frame);
        auto* self = &dialog;
        TemplateBinding::OnClick(frame.panel, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}
