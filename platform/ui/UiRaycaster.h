#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform::ui {

struct RaycastHit {
    engine::Ref<Graphic> graphic;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<Camera> camera;
    int sortingOrder { 0 };
    // Position in the walk over the object trees: later is drawn on top.
    std::size_t drawOrder { 0 };
};

// Finds the UI elements under a screen point. An element takes a touch when
// it is a graphic that is a raycast target, active and enabled, drawn on a
// canvas that is drawn, not under a canvas group that lets touches through,
// not clipped away by a RectMask2D above it, in a scene whose input is on
// (a scene with its input off lets touches through to the others), and its
// rectangle contains the point (seen through its canvas's event camera). The topmost is the one on
// the canvas with the highest sorting order, then the one drawn last (later
// in the trees: loaded scenes in load order, then the kept objects).
class UiRaycaster {
public:
    // Every hit, topmost first.
    static std::vector<RaycastHit> RaycastAll(engine::Engine const& engine, engine::Vector2 screen);
    static std::optional<RaycastHit> Raycast(engine::Engine const& engine, engine::Vector2 screen);
};

}
