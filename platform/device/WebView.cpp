/*
 * Keeps page state in plain fields and records each request beside it. Load raises the loading
 * flag; FinishLoading lowers it and calls the handler, while Close lowers it without calling
 * anyone. Visibility is a separate flag, so a page can load while hidden.
 */
#include "platform/device/WebView.h"

#include "platform/core/Log.h"

#include <charconv>

namespace platform::device {

namespace {
// Shortest form that reads back as the same float: "10", "400.5".
std::string Number(float value)
{
    // to_chars writes no terminator, so the string is cut at the returned end pointer.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}

void WebView::ClearCache() { m_recorder.Record("ClearCache"); }

void WebView::SetFrame(WebViewRect frame)
{
    m_frame = frame;
    m_recorder.Record("SetFrame", { Number(frame.x), Number(frame.y), Number(frame.width), Number(frame.height) });
}

void WebView::Load(std::string_view url)
{
    m_url = url;
    m_loading = true;
    m_recorder.Record("Load", { m_url });
    Log::Info("WebView: loading '" + m_url + "'");
}

void WebView::Open(std::string_view url, WebViewRect frame)
{
    SetFrame(frame);
    Load(url);
}

void WebView::Show(WebViewFade fade, std::chrono::milliseconds duration)
{
    m_visible = true;
    m_recorder.Record("Show", { fade == WebViewFade::On ? "fade" : "no fade", std::to_string(duration.count()) });
}

void WebView::Hide()
{
    m_visible = false;
    m_recorder.Record("Hide");
}

void WebView::Close()
{
    m_visible = false;
    m_loading = false;
    m_url.clear();
    m_recorder.Record("Close");
}

void WebView::FinishLoading()
{
    if (!m_loading)
        return;
    // Lowered before the handler runs, so a Load made inside it stays under way afterwards.
    m_loading = false;
    // A copy: the handler may replace itself or close the view.
    auto handler = onPageFinished;
    auto url = m_url;
    if (handler)
        handler(url);
}

}
