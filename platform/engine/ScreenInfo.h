#pragma once

namespace platform::engine {

// The device screen: pixel size, density and the safe area (the part not
// covered by notches and rounded corners), in pixels from the bottom left.
// A portrait phone by default; tests and the app may change it.
struct ScreenInfo {
    int width { 1080 };
    int height { 1920 };
    float dpi { 420.0f };
    float safeAreaX { 0.0f };
    float safeAreaY { 0.0f };
    float safeAreaWidth { 1080.0f };
    float safeAreaHeight { 1920.0f };
};

}
