/*
 * Compares the image's y angle with the previous frame's and swaps the sprite when the awaited
 * threshold lies between them. Only one threshold is awaited at a time, and passing it selects the
 * next.
 */
#include "foundation/inhouse/KeepToRandomImageByRotationY.h"

#include "foundation/inhouse/RandomSprite.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace Pellorin {

using namespace platform;

std::optional<ui::Sprite> KeepToRandomImageByRotationY::GetRandomSprite() const
{
    return RandomSprite::Pick(sprites, imageTarget ? imageTarget->GetSprite() : std::nullopt);
}

float KeepToRandomImageByRotationY::CurrentRotationY() const
{
    auto const& transform = imageTarget ? imageTarget->GetTransform() : GetTransform();
    return transform.Rotation().EulerAngles().y;
}

void KeepToRandomImageByRotationY::OnCreate()
{
    imageTarget = GetComponent<ui::Image>();
    if (imageTarget) {
        if (auto sprite = GetRandomSprite())
            imageTarget->SetSprite(std::move(sprite));
    }
    // Starts from the real angle, so thresholds already behind it are not taken as passed on the
    // first frame.
    prevRotationY = CurrentRotationY();
}

void KeepToRandomImageByRotationY::OnFrame()
{
    if (rotationYs.empty() || !imageTarget)
        return;
    if (currentStep < 0 || static_cast<std::size_t>(currentStep) >= rotationYs.size())
        currentStep = 0; // the thresholds were edited to fewer
    float const angle = CurrentRotationY();
    float const threshold = rotationYs[static_cast<std::size_t>(currentStep)];
    // The angle must rise to or over the threshold: 88 to 93 passes 90, and so does 88 to 90, but
    // 90 to 93 does not count it again.
    if (prevRotationY < threshold && threshold <= angle) {
        if (auto sprite = GetRandomSprite())
            imageTarget->SetSprite(std::move(sprite));
        currentStep = (currentStep + 1) % static_cast<std::int32_t>(rotationYs.size());
    }
    prevRotationY = angle;
}

}
