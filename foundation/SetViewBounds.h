#pragma once

#include "foundation/ParentLookup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Rect.h"

#include <string_view>

namespace Brenmar {

// Keeps a view over its parent canvas's rectangle: placed at the canvas's
// position as seen in the display view, and as large as the canvas. Applied
// on start and whenever the canvas rectangle changes (tested each frame).
class SetViewBounds : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::RectTransform> view;
    platform::engine::Ref<platform::ui::RectTransform> displayView;
    platform::engine::Ref<platform::ui::Canvas> parentCanvas;
    platform::engine::Ref<platform::ui::RectTransform> parentCanvasRect;
    platform::engine::Ref<platform::ui::CanvasScaler> canvasScaler;
    platform::ui::Rect lastScreenArea;

    void ApplyScreenArea(platform::ui::RectTransform& canvasRect);

    // The view: the component's own rectangle when none is set.
    platform::ui::RectTransform* View();
    platform::ui::RectTransform* DisplayView() const { return displayView.Get(); }
    platform::ui::Canvas* ParentCanvas();
    platform::ui::RectTransform* ParentCanvasRect();
    // The canvas scaler's reference resolution over the screen's pixel size; (1, 1) without a scaler.
    platform::engine::Vector2 ScreenScale();

    // The component of kind T on that object or its nearest ancestor (see ParentLookup).
    template<typename T>
    static T* FindInParents(platform::engine::Transform const* transform)
    {
        return ParentLookup::FindInParents<T>(transform);
    }
    template<typename T>
    static T* FindInParentsWithTag(platform::engine::Transform const* transform, std::string_view tag)
    {
        return ParentLookup::FindInParentsWithTag<T>(transform, tag);
    }

protected:
    void OnStart() override;
    void OnFrame() override;
};

}
