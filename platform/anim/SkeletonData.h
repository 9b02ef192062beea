#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

// The skeleton description of a skeletal model, as far as a headless client
// needs it: the animations by name with their end times. Bones, slots and
// meshes are not modelled.
struct SkeletonData {
    struct Animation {
        std::string name;
        float duration { 0.0f };
    };

    std::string name;
    std::vector<Animation> animations;

    // The animation of that name, or null.
    Animation const* FindAnimation(std::string_view animationName) const
    {
        for (auto const& animation : animations) {
            if (animation.name == animationName)
                return &animation;
        }
        return nullptr;
    }
};

}
