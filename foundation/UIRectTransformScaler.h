#pragma once

#include "foundation/BrenmarLayout.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

// Scales a fixed-size rectangle into its parent (less the safe-area margins
// when asked) and anchors it at one of nine places. Applied on start and on
// ApplyLayout. The margins are shared by every instance (kept on the engine,
// so a fresh engine starts at zero) and recomputed from the safe area
// whenever any instance starts.
class UIRectTransformScaler : public BrenmarLayout {
public:
    enum class ScaleMode {
        Horizontal = 0,
        Vertical = 1,
        Expand = 2,
        FullScreen = 3,
    };
    enum class HorizontalAnchor {
        Center = 0,
        Left = 1,
        Right = 2,
    };
    enum class VerticalAnchor {
        Center = 0,
        Top = 1,
        Bottom = 2,
    };
    struct Margins {
        float left { 0.0f };
        float right { 0.0f };
        float top { 0.0f };
        float bottom { 0.0f };
    };

    ScaleMode _scaleMode { ScaleMode::Horizontal };
    HorizontalAnchor _horizontalAnchor { HorizontalAnchor::Center };
    VerticalAnchor _verticalAnchor { VerticalAnchor::Center };
    bool _useSafeArea { false };
    platform::engine::Ref<platform::ui::RectTransform> _rectTransform;

    // Fractions of the screen.
    static void SetNormalizedMargin(float left, float right, float top, float bottom);
    // From the screen's safe area.
    static void SetNormalizedMargin();
    static Margins NormalizedMargin();

    void Apply();
    static float CalcScale(ScaleMode mode, float availableWidth, float availableHeight, float width, float height);
    void ApplyLayout() override { Apply(); }

protected:
    void OnStart() override;
};
