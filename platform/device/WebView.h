#pragma once

#include "platform/device/CallRecorder.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace platform::device {

// The screen rectangle a web view covers, in screen pixels from the top left.
struct WebViewRect {
    float x { 0.0f };
    float y { 0.0f };
    float width { 0.0f };
    float height { 0.0f };

    bool operator==(WebViewRect const&) const = default;
};

enum class WebViewFade {
    Off,
    On,
};

// The embedded web view. There is no browser here: a load only records the
// address and stays loading until a test or the driver calls FinishLoading,
// which fires onPageFinished. Every request is recorded in order ("ClearCache",
// "SetFrame", "Load", "Show", "Hide", "Close").
class WebView {
public:
    void ClearCache();
    // The rectangle the page follows.
    void SetFrame(WebViewRect frame);
    void Load(std::string_view url);
    // SetFrame then Load.
    void Open(std::string_view url, WebViewRect frame);
    void Show(WebViewFade fade, std::chrono::milliseconds duration);
    void Hide();
    // Hides the page and drops it.
    void Close();

    // The page being loaded has finished: fires onPageFinished with its
    // address. Does nothing when no load is under way.
    void FinishLoading();

    bool IsVisible() const { return m_visible; }
    bool IsLoading() const { return m_loading; }
    std::string const& LoadedUrl() const { return m_url; }
    WebViewRect const& Frame() const { return m_frame; }

    std::function<void(std::string const& url)> onPageFinished;

    CallRecorder const& Recorder() const { return m_recorder; }
    void Clear() { m_recorder.Clear(); }

private:
    CallRecorder m_recorder;
    WebViewRect m_frame;
    std::string m_url;
    bool m_visible { false };
    bool m_loading { false };
};

}
