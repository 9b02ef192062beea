/*
 * Ties a skeletal model's data asset to the state that plays its animations. Creation builds the
 * state, each frame advances it, and a null state makes the frame step do nothing.
 */
#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/AtlasAsset.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataAsset.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <cmath>

namespace platform::anim {

void SkeletonAnimation::Initialize(bool overwrite)
{
    // A component whose last build failed has no state, so it tries again even with the same
    // asset.
    if (!overwrite && m_state && m_builtFrom == skeletonDataAsset)
        return;
    // Ends the playing entries while the state still exists, so holders of an entry see it ended.
    if (m_state)
        m_state->ClearTracks();
    m_state.reset();
    m_builtFrom = skeletonDataAsset;
    m_color = engine::Color::White();
    if (!skeletonDataAsset || !skeletonDataAsset->skeletonData) {
        platform::Log::Warning("SkeletonAnimation: '" + Object().Path() + "' has no skeleton data");
        return;
    }
    m_state = std::make_unique<AnimationState>(skeletonDataAsset->skeletonData);
    if (!startingAnimation.empty())
        m_state->SetAnimation(0, startingAnimation, startingLoop);
}

std::shared_ptr<Material> SkeletonAnimation::CurrentMaterial() const
{
    if (!skeletonDataAsset || skeletonDataAsset->atlasAssets.empty() || !skeletonDataAsset->atlasAssets.front())
        return nullptr;
    auto const& materials = skeletonDataAsset->atlasAssets.front()->materials;
    return materials.empty() ? nullptr : materials.front();
}

void SkeletonAnimation::OnCreate() { Initialize(false); }

void SkeletonAnimation::OnFrame()
{
    if (!m_state)
        return;
    float const delta = GetEngine().GetTime().DeltaTime() * timeScale;
    // Skips the frame when the product is infinite or NaN.
    if (std::isfinite(delta))
        m_state->Update(delta);
}

}
