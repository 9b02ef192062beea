#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <vector>

namespace platform::ui {

enum class RenderMode {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
    WorldSpace,
};

// A canvas: the root of UI elements that are drawn (and touched) together.
// A disabled canvas draws nothing and takes no touches, and neither do the
// canvases below it.
//
// A root canvas (no canvas above it) in a screen-space mode drives its own
// rectangle: its size is the screen's pixel size divided by the scale factor
// of a CanvasScaler on the same object (1 without one), its scale is that
// factor, and it sits so that one world unit is one screen pixel (overlay,
// or camera mode without a camera) or so that it fills the camera's view at
// `planeDistance` (camera mode). It follows screen changes on its frame
// step; Refresh applies them at once.
//
// Which canvas is on top: the higher sorting order (a nested canvas takes
// its root's unless it overrides sorting), then the later in the object tree.
class Canvas : public engine::Component {
public:
    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance);
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The sorting order this canvas is drawn with.
    int EffectiveSortingOrder();
    float ScaleFactor() const;
    // The camera that touches on this canvas are seen through (null: the
    // screen itself, for overlay canvases).
    Camera* EventCamera();
    // This canvas and every canvas above it are enabled and active.
    bool IsDrawn() const;

    void Refresh();

    // The nearest canvas on the object or above it.
    static Canvas* Of(engine::SceneObject const& object);

protected:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnFrame() override;

private:
    RenderMode m_renderMode { RenderMode::ScreenSpaceOverlay };
    engine::Ref<Camera> m_worldCamera;
    float m_planeDistance { 100.0f };
    int m_sortingOrder { 0 };
    bool m_overrideSorting { false };
    // Whether this canvas is a root and its scaler, as of the engine's
    // structure stamp (both change only when components or parents do).
    // The stamp moves with any object anywhere: the answers are found again
    // only when this object's line up to the root has moved or changed its
    // components.
    void FollowStructure();
    bool LineUnchanged() const;
    std::uint64_t m_structureSeen { 0 };
    struct LineEntry {
        engine::SceneObject const* object;
        std::uint64_t componentsStamp;
    };
    std::vector<LineEntry> m_line;
    bool m_isRoot { false };
    engine::Ref<CanvasScaler> m_scaler;
    // What the last Refresh applied, to see changes cheaply.
    int m_appliedWidth { -1 };
    int m_appliedHeight { -1 };
    float m_appliedScale { -1.0f };
};

}
