/*
 * Guards calls on scene parts that may be absent: a method tests its pointer, forwards the value
 * to the part's setter if there is one, and returns the same pointer, null included. No state is
 * kept and no ownership changes hands. Text and sprites arrive by value, so they can be moved into
 * the target without another copy.
 */
#include "foundation/NullExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace Brenmar {

using namespace platform;

ui::Text* NullExtensions::UpdateText(ui::Text* self, std::string text)
{
    if (self)
        self->SetText(std::move(text));
    return self;
}

render::TextMesh* NullExtensions::UpdateText(render::TextMesh* self, std::string text)
{
    if (self)
        self->SetText(std::move(text));
    return self;
}

// An empty optional is passed on like any other value; only a null target is skipped.
ui::Image* NullExtensions::UpdateSprite(ui::Image* self, std::optional<ui::Sprite> sprite)
{
    if (self)
        self->SetSprite(std::move(sprite));
    return self;
}

render::SpriteRenderer* NullExtensions::UpdateSprite(render::SpriteRenderer* self, std::optional<ui::Sprite> sprite)
{
    if (self)
        self->sprite = std::move(sprite);
    return self;
}

ui::RawImage* NullExtensions::UpdateTexture(ui::RawImage* self, std::string texture)
{
    if (self)
        self->SetTexture(std::move(texture));
    return self;
}

ui::CanvasGroup* NullExtensions::UpdateAlpha(ui::CanvasGroup* self, float alpha)
{
    if (self)
        self->SetAlpha(alpha);
    return self;
}

// Visibility and touch blocking are independent: `false, true` gives an invisible group that still
// blocks raycasts.
ui::CanvasGroup* NullExtensions::UpdateAlpha(ui::CanvasGroup* self, bool isShow, bool isRaycast)
{
    if (self) {
        self->SetAlpha(isShow ? 1.0f : 0.0f);
        self->SetBlocksRaycasts(isRaycast);
    }
    return self;
}

engine::SceneObject* NullExtensions::UpdateActive(engine::SceneObject* self, bool active)
{
    if (self)
        self->SetActive(active);
    return self;
}

engine::SceneObject* NullExtensions::UpdateObjectName(engine::SceneObject* self, std::string name)
{
    if (self)
        self->SetName(std::move(name));
    return self;
}

// The name belongs to the object, so this renames it for all other components on it as well.
engine::Component* NullExtensions::UpdateObjectName(engine::Component* self, std::string name)
{
    if (self)
        self->Object().SetName(std::move(name));
    return self;
}

ui::Graphic* NullExtensions::UpdateGraphicColor(ui::Graphic* self, engine::Color color)
{
    if (self)
        self->SetColor(color);
    return self;
}

ui::Slider* NullExtensions::UpdateValue(ui::Slider* self, float value)
{
    if (self)
        self->SetValue(value);
    return self;
}

// The distances are passed on as given; `min` and `max` are not compared or clamped here.
audio::AudioSource* NullExtensions::UpdateVolume(audio::AudioSource* self, float volume, float min, float max)
{
    if (self) {
        self->SetVolume(volume);
        self->SetMinDistance(min);
        self->SetMaxDistance(max);
    }
    return self;
}

}
