#pragma once

#include <cstdint>
#include <string_view>

namespace platform::anim {

// What an animator tells of the state a layer plays.
struct AnimatorStateInfo {
    // Animator::StringToHash of "<layer name>.<state name>".
    std::int32_t fullPathHash { 0 };
    // Animator::StringToHash of the state name.
    std::int32_t shortNameHash { 0 };
    // Time in the state / clip length: its whole part counts finished loops,
    // and it goes past 1 for a one-shot clip that has ended.
    float normalizedTime { 0.0f };
    // The clip's length in seconds (0 without a clip).
    float length { 0.0f };
    float speed { 1.0f };
    bool loop { false };

    // True when `name` is the state name or "<layer>.<state>".
    bool IsName(std::string_view name) const;
};

struct AnimationClip;

// A clip an animator layer plays now, with its weight (always 1: no blending).
struct AnimatorClipInfo {
    AnimationClip const* clip { nullptr };
    float weight { 1.0f };
};

}
