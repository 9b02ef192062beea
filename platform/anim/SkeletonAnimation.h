#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string>

namespace platform::anim {

class AnimationState;
class SkeletonDataAsset;
struct Material;

// A skeletal model on a scene object: its data asset, the animation state
// with its tracks, and the skeleton's colour (its alpha fades the whole
// model). Nothing is drawn.
//
// - Initialize builds the skeleton and the state from the data asset (when
//   created, and again when asked); the colour returns to white and the
//   starting animation, when set and found, plays on track 0 with
//   `startingLoop`. Without a data asset or skeleton description the
//   component is not valid: its state is null.
// - Each frame step advances the tracks by the scaled frame time × `timeScale`.
class SkeletonAnimation : public engine::Component {
public:
    std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
    std::string startingAnimation;
    bool startingLoop { false };
    float timeScale { 1.0f };

    // Rebuilds from the data asset; without `overwrite` a component that is
    // already built from that same asset is left as it is.
    void Initialize(bool overwrite);
    bool IsValid() const { return m_state != nullptr; }
    // Null when not valid.
    AnimationState* GetAnimationState() const { return m_state.get(); }

    engine::Color SkeletonColor() const { return m_color; }
    void SetSkeletonColor(engine::Color color) { m_color = color; }
    float SkeletonAlpha() const { return m_color.a; }
    void SetSkeletonAlpha(float alpha) { m_color.a = alpha; }

    // The material the model draws with: the first one of its first atlas, or null.
    std::shared_ptr<Material> CurrentMaterial() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::unique_ptr<AnimationState> m_state;
    std::shared_ptr<SkeletonDataAsset> m_builtFrom;
    engine::Color m_color { engine::Color::White() };
};

}
