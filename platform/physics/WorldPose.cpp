#include "platform/physics/WorldPose.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace platform::physics {

namespace {
// Transform::Parent, through the objects' inline accessors (this walk is hot).
engine::Transform const* Above(engine::Transform const& transform)
{
    engine::SceneObject const* parent = transform.Object().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}
}

WorldPose WorldPose::Of(engine::Transform const& transform) { return Of(transform, Memo {}); }

WorldPose WorldPose::Of(engine::Transform const& transform, Memo memo)
{
    // The chain from the root down, composed in that order.
    constexpr int MaxDepth = 32;
    engine::Transform const* chain[MaxDepth];
    int depth = 0;
    engine::Transform const* top = &transform;
    for (; top && top != memo.transform && depth < MaxDepth; top = Above(*top))
        chain[depth++] = top;
    WorldPose pose = !top ? WorldPose {} : top == memo.transform ? *memo.pose : Of(*top); // deeper than MaxDepth: the rest by recursion
    for (int i = depth - 1; i >= 0; --i) {
        engine::Transform const& level = *chain[i];
        pose.position = pose.TransformPoint(level.LocalPosition());
        engine::Quaternion const local = level.LocalRotation();
        if (local != engine::Quaternion::Identity()) {
            pose.rotation = pose.turned ? pose.rotation * local : local;
            pose.turned = pose.rotation != engine::Quaternion::Identity();
        }
        pose.scale = engine::Vector3::Scale(pose.scale, level.LocalScale());
    }
    return pose;
}

}
