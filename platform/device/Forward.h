/*
 * Lets headers name the device types without including their definitions.
 */
#pragma once

namespace platform::device {
struct DeviceCall;
class CallRecorder;
class Analytics;
class Vibrator;
class StorePage;
class WebView;
struct WebViewRect;
class Clipboard;
class PlatformInfo;
enum class OperatingSystem;
}
