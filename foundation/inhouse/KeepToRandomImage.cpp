/*
 * Puts a random sprite on an image at creation and then from a routine that waits and picks again.
 * The waiting comes first, so enabling does not change the sprite at once.
 */
#include "foundation/inhouse/KeepToRandomImage.h"

#include "foundation/inhouse/RandomSprite.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

namespace Pellorin {

using namespace platform;

std::optional<ui::Sprite> KeepToRandomImage::GetRandomSprite() const
{
    // The current sprite is passed along so that the pick can differ from it.
    return RandomSprite::Pick(sprites, imageTarget ? imageTarget->GetSprite() : std::nullopt);
}

void KeepToRandomImage::ShowRandomSprite()
{
    if (!imageTarget)
        return;
    if (auto sprite = GetRandomSprite())
        imageTarget->SetSprite(std::move(sprite));
}

void KeepToRandomImage::OnCreate()
{
    imageTarget = GetComponent<ui::Image>();
    ShowRandomSprite();
}

void KeepToRandomImage::OnEnable()
{
    StopRoutine(onWorking);
    onWorking = StartRoutine(Working(this));
}

// A routine of the component: it ends with it, so the pointer stays valid.
engine::Routine KeepToRandomImage::Working(KeepToRandomImage* self)
{
    for (;;) {
        // The interval is read on each pass, so a new value counts from the next wait.
        co_await engine::WaitSeconds(self->interval);
        self->ShowRandomSprite();
    }
}

}
