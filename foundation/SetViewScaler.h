#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Forward.h"

namespace Brenmar {

// Scales a view the way a canvas scaler scales a canvas, by setting the
// view's local scale to the factor: on enable and every frame, back to 1
// when disabled. The factor math is the canvas scaler's own.
class SetViewScaler : public platform::engine::Component {
public:
    using ScaleMode = platform::ui::CanvasScaler::ScaleMode;
    using ScreenMatchMode = platform::ui::CanvasScaler::ScreenMatchMode;
    using Unit = platform::ui::CanvasScaler::Unit;
    static constexpr float kLogBase = 2.0f;

    // When set, its size stands for the screen's in ScaleWithScreenSize.
    platform::engine::Ref<platform::ui::RectTransform> displayView;
    ScaleMode m_UiScaleMode { ScaleMode::ConstantPixelSize };
    float m_ReferencePixelsPerUnit { 100.0f };
    float m_ScaleFactor { 1.0f };
    platform::engine::Vector2 m_ReferenceResolution { 800.0f, 600.0f };
    ScreenMatchMode m_ScreenMatchMode { ScreenMatchMode::MatchWidthOrHeight };
    float m_MatchWidthOrHeight { 0.0f };
    Unit m_PhysicalUnit { Unit::Points };
    float m_FallbackScreenDPI { 96.0f };
    float m_DefaultSpriteDPI { 96.0f };
    float m_DynamicPixelsPerUnit { 1.0f };
    platform::engine::Ref<platform::ui::RectTransform> m_View;
    float m_PrevScaleFactor { 1.0f };
    float m_PrevReferencePixelsPerUnit { 100.0f };

    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void uiScaleMode(ScaleMode mode) { m_UiScaleMode = mode; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void referencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float scaleFactor() const { return m_ScaleFactor; }
    // At least 0.01.
    void scaleFactor(float value);
    platform::engine::Vector2 referenceResolution() const { return m_ReferenceResolution; }
    // A component nearer to 0 than 0.00001 becomes ±0.00001 (0 counts as positive).
    void referenceResolution(platform::engine::Vector2 value);
    ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void screenMatchMode(ScreenMatchMode mode) { m_ScreenMatchMode = mode; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void matchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
    Unit physicalUnit() const { return m_PhysicalUnit; }
    void physicalUnit(Unit unit) { m_PhysicalUnit = unit; }
    float fallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void fallbackScreenDPI(float value) { m_FallbackScreenDPI = value; }
    float defaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    // At least 1.
    void defaultSpriteDPI(float value);
    float dynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void dynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

    virtual void Update() { Handle(); }
    // Applies the current mode; nothing without a view or for a mode outside 0-2.
    virtual void Handle();
    virtual void HandleConstantPixelSize();
    virtual void HandleScaleWithScreenSize();
    virtual void HandleConstantPhysicalSize();
    // Sets the view's scale to (f, f, f) when f differs from the last one applied.
    void SetScaleFactor(float f);

protected:
    void OnEnable() override;
    void OnFrame() override { Update(); }
    void OnDisable() override { SetScaleFactor(1.0f); }
};

}
