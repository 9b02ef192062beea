#pragma once

#include "platform/engine/Color.h"
#include "platform/audio/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/render/Forward.h"
#include "platform/ui/Forward.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Brenmar {

// Setters that do nothing on a missing target and return the target, so
// calls chain on references a template may have left empty.
class NullExtensions {
public:
    static platform::ui::Text* UpdateText(platform::ui::Text* self, std::string text);
    static platform::render::TextMesh* UpdateText(platform::render::TextMesh* self, std::string text);
    static platform::ui::Image* UpdateSprite(platform::ui::Image* self, std::optional<platform::ui::Sprite> sprite);
    static platform::render::SpriteRenderer* UpdateSprite(platform::render::SpriteRenderer* self, std::optional<platform::ui::Sprite> sprite);
    static platform::ui::RawImage* UpdateTexture(platform::ui::RawImage* self, std::string texture);
    static platform::ui::CanvasGroup* UpdateAlpha(platform::ui::CanvasGroup* self, float alpha);
    // Alpha 1 when shown, else 0; touches blocked as `isRaycast` says.
    static platform::ui::CanvasGroup* UpdateAlpha(platform::ui::CanvasGroup* self, bool isShow, bool isRaycast);
    static platform::engine::SceneObject* UpdateActive(platform::engine::SceneObject* self, bool active);
    // The same for a template's bound part, which may be unbound; a
    // component part shows or hides its object.
    template<typename T>
    static T* UpdateText(platform::engine::Ref<T> const& self, std::string text)
    {
        return UpdateText(self.Get(), std::move(text));
    }
    template<typename T>
    static void UpdateActive(platform::engine::Ref<T> const& part, bool active)
    {
        if constexpr (std::is_same_v<T, platform::engine::SceneObject>)
            UpdateActive(part.Get(), active);
        else if (auto* found = part.Get())
            found->Object().SetActive(active);
    }
    static platform::engine::SceneObject* UpdateObjectName(platform::engine::SceneObject* self, std::string name);
    // A component's name is its object's.
    static platform::engine::Component* UpdateObjectName(platform::engine::Component* self, std::string name);
    static platform::ui::Graphic* UpdateGraphicColor(platform::ui::Graphic* self, platform::engine::Color color);
    static platform::ui::Slider* UpdateValue(platform::ui::Slider* self, float value);
    // The volume, then the distances the source is heard between.
    static platform::audio::AudioSource* UpdateVolume(platform::audio::AudioSource* self, float volume, float min, float max);
};

}
