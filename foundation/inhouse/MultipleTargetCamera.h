#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Forward.h"

#include <vector>

namespace Pellorin {

// A camera that follows and frames several targets: after each frame's
// updates it moves smoothly towards the centre of the targets (plus
// `offset`) and zooms so their box fits (orthographic size within
// minSize..maxSize, or field of view between maxZoom and minZoom).
// Targets that have been destroyed are skipped. The ranges are set where
// the camera is placed; the defaults only keep an unset camera sane.
class MultipleTargetCamera : public platform::engine::Component {
public:
    bool enableUpdate { true };
    std::vector<platform::engine::Ref<platform::engine::Transform>> targets;
    platform::engine::Vector3 offset;
    float smoothTime { 0.5f };
    float minZoom { 40.0f };
    float maxZoom { 10.0f };
    float zoomLimiter { 50.0f };
    float minSize { 1.0f };
    float maxSize { 10.0f };
    platform::engine::Vector3 margin;
    float screenAspect { 0.0f };
    platform::engine::Vector3 velocity;
    platform::engine::Ref<platform::ui::Camera> cam;

    // Appends the ones not yet in the list.
    void AddTargets(std::vector<platform::engine::Transform*> const& added);
    // Removes the given ones that are in the list.
    void RemoveTarget(std::vector<platform::engine::Transform*> const& removed);
    void RemoveTargets() { targets.clear(); }
    std::vector<platform::engine::Ref<platform::engine::Transform>> const& GetTargets() const { return targets; }
    // Takes the camera on the object (and, for an orthographic one, the
    // screen's aspect) again, as the creation step does.
    void Setup();

protected:
    void OnCreate() override { Setup(); }
    void OnLateFrame() override;

private:
    struct Box {
        platform::engine::Vector3 min;
        platform::engine::Vector3 max;
    };
    bool TargetBox(Box& box) const;
    void Move(Box const& box, float deltaTime);
    void Zoom(Box const& box, float deltaTime);
};

}
