#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

#include <bit>
#include <cstdint>
#include <new>

namespace platform::physics {

// The identity bit for bit: two word compares instead of four float ones,
// on the hot paths of poses and shapes. A turn with signed zeros that equals
// the identity is then treated as a turn, which gives the same values.
inline bool IsIdentity(engine::Quaternion const& rotation)
{
    struct Words {
        std::uint64_t xy;
        std::uint64_t zw;
    };
    static_assert(sizeof(Words) == sizeof(engine::Quaternion));
    constexpr Words identity = std::bit_cast<Words>(engine::Quaternion::Identity());
    Words const words = std::bit_cast<Words>(rotation);
    return ((words.xy ^ identity.xy) | (words.zw ^ identity.zw)) == 0;
}

// A transform's world position, rotation and scale, found in one walk up the
// parents (the same arithmetic as Transform's own world values, which walk
// once per value).
struct WorldPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale { engine::Vector3::One() };
    // Whether `rotation` is not the identity, kept by Of: most chains never
    // turn, and the flag spares comparing quaternions at every level.
    bool turned { false };

    // The last pose found, which the next walk may stop at: colliders come
    // in creation order, so a child's walk often meets its parent's pose.
    struct Memo {
        engine::Transform const* transform { nullptr };
        WorldPose const* pose { nullptr };
    };

    static WorldPose Of(engine::Transform const& transform);
    // The same, stopping at `memo`'s transform when the walk meets it.
    static WorldPose Of(engine::Transform const& transform, Memo memo);
    engine::Vector3 TransformPoint(engine::Vector3 local) const
    {
        engine::Vector3 const scaled = engine::Vector3::Scale(scale, local);
        // Rotating by the identity changes nothing.
        return (turned ? rotation * scaled : scaled) + position;
    }
};

// The last pose found in one pass over the colliders, which the next walk
// may stop at. Valid while no transform changes.
class PoseWalk {
public:
    PoseWalk() = default;
    // The memo points into this walk's own poses.
    PoseWalk(PoseWalk const&) = delete;
    PoseWalk& operator=(PoseWalk const&) = delete;

    WorldPose const& Of(engine::Transform const& transform)
    {
        // Two poses in turn: the one found last stays readable for this walk.
        WorldPose& pose = m_poses[m_memo.pose == &m_poses[0] ? 1 : 0];
        // Found in place (a pose holds nothing to destroy).
        ::new (&pose) WorldPose(WorldPose::Of(transform, m_memo));
        m_memo = { &transform, &pose };
        return pose;
    }

private:
    WorldPose m_poses[2];
    WorldPose::Memo m_memo;
};

}
