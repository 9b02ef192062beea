#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace platform::ui {

// Sets the scale factor of the canvas on its object, from the screen. The
// two factor formulas are public, since the game's own view scaler works
// out a factor the same way.
class CanvasScaler : public engine::Component {
public:
    enum class ScaleMode {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
        ConstantPhysicalSize = 2,
    };
    enum class ScreenMatchMode {
        MatchWidthOrHeight = 0,
        Expand = 1,
        Shrink = 2,
    };
    enum class Unit {
        Centimeters = 0,
        Millimeters = 1,
        Inches = 2,
        Points = 3,
        Picas = 4,
    };

    ScaleMode UiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    // The factor of ConstantPixelSize.
    float ConstantScaleFactor() const { return m_scaleFactor; }
    void SetConstantScaleFactor(float factor);
    engine::Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(engine::Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    Unit PhysicalUnit() const { return m_physicalUnit; }
    void SetPhysicalUnit(Unit unit) { m_physicalUnit = unit; }
    float FallbackScreenDpi() const { return m_fallbackScreenDpi; }
    void SetFallbackScreenDpi(float dpi);

    // The factor for the current screen and settings.
    float ScaleFactor() const;

    // size / reference per axis, combined by the match mode: a weighted mean
    // in log 2 space for MatchWidthOrHeight (t clamped to 0..1), the smaller
    // ratio for Expand, the larger for Shrink; 0 for any other mode value.
    static float ScaleWithScreenSizeFactor(engine::Vector2 screenSize, engine::Vector2 reference, ScreenMatchMode mode, float match);
    // dpi (the fallback when the screen reports 0) over the unit's points
    // per inch: 2.54, 25.4, 1, 72 or 6; 1 for any other unit value.
    static float PhysicalSizeFactor(float screenDpi, float fallbackDpi, Unit unit);

private:
    ScaleMode m_scaleMode { ScaleMode::ConstantPixelSize };
    float m_scaleFactor { 1.0f };
    engine::Vector2 m_referenceResolution { 800.0f, 600.0f };
    ScreenMatchMode m_matchMode { ScreenMatchMode::MatchWidthOrHeight };
    float m_matchWidthOrHeight { 0.0f };
    Unit m_physicalUnit { Unit::Points };
    float m_fallbackScreenDpi { 96.0f };
};

}
