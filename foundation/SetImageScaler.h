#pragma once

#include "foundation/ParentLookup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Rect.h"

#include <string_view>

namespace Brenmar {

// Makes the image on its object cover a parent area, keeping the sprite's
// aspect ratio and overflowing on one axis (a cover fit). Applied on start
// and whenever the parent's rectangle changes (tested each frame); it waits
// while the image has no sprite.
class SetImageScaler : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::RectTransform> parentRectTransform;
    platform::engine::Ref<platform::ui::Image> titleImage;
    platform::engine::Ref<platform::ui::RectTransform> rectTransform;
    float imageWidth { 0.0f };
    float imageHeight { 0.0f };
    float screenWidth { 0.0f };
    float screenHeight { 0.0f };
    float scale { 0.0f };
    platform::ui::Rect lastParentSize;

    // Fits to the parent's current rectangle, when a parent is set.
    void SizeFit();
    void SizeFit(platform::ui::Rect parent);

    platform::ui::RectTransform* ParentRectTransform() const { return parentRectTransform.Get(); }
    platform::ui::Image* TitleImage();
    platform::ui::RectTransform* _RectTransform();

    template<typename T>
    static T* FindInParentsWithTag(platform::engine::Transform const* transform, std::string_view tag)
    {
        return ParentLookup::FindInParentsWithTag<T>(transform, tag);
    }

protected:
    void OnStart() override { SizeFit(); }
    void OnFrame() override;
};

}
