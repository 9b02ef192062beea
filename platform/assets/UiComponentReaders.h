#pragma once

#include "platform/ui/Forward.h"

#include <boost/json/object.hpp>

namespace platform::assets {

class ComponentReaders;
class TemplateContext;

// The readers of the UI components (canvas, canvas group, image, raw image,
// text, button, toggle, slider, input field, scroll view, mask, image effect). They live
// here rather than in the UI area, which the asset store already includes
// for its sprites; every registry has them from the start.
//
// Fields, each optional (absent: the component's default):
//   any:         "enabled"
//   Canvas:      "renderMode" ScreenSpaceOverlay | ScreenSpaceCamera | WorldSpace,
//                "sortingOrder", "overrideSorting", "planeDistance"
//   CanvasGroup: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"
//   graphics:    "color" [r, g, b, a], "raycastTarget"
//   Image:       "sprite" (package path), "preserveAspect"
//   RawImage:    "texture", "uvRect" [x, y, w, h]
//   Text:        "text", "fontSize", "alignment" (UpperLeft … LowerRight), "richText"
//   controls:    "interactable", "transition" None | ColorTint (buttons in
//                templates default to None: a press changes no tint)
//   Toggle:      "isOn", "graphic" (path of the check's graphic)
//   Slider:      "minValue", "maxValue", "wholeNumbers", "value", "direction"
//                LeftToRight | RightToLeft | BottomToTop | TopToBottom,
//                "fillRect", "handleRect" (paths)
//   InputField:  "characterLimit", "text", "textComponent", "placeholder" (paths)
//   ScrollRect:  "content", "viewport" (paths), "horizontal", "vertical",
//                "movementType" Unrestricted | Elastic | Clamped,
//                "elasticity", "inertia", "decelerationRate"
//   RectMask2D:  none
//   ImageEffect: "effectFactor", "colorFactor" (each 0 to 1), "effectColor" [r, g, b, a]
// Paths name objects of the same copy, from its root.
class UiComponentReaders {
public:
    static void RegisterInto(ComponentReaders& readers);
    // The slider fields above, for a game's own slider types (read under their own names).
    static void ReadSliderFields(ui::Slider& slider, boost::json::object const& fields, TemplateContext& context);
};

}
