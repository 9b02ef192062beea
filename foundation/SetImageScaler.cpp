/*
 * Scales an image so that it covers its parent rectangle while keeping the sprite's proportions.
 * OnFrame compares the parent's rectangle with the last one fitted and refits on a difference; a
 * new sprite under an unchanged parent needs a call to SizeFit.
 */
#include "foundation/SetImageScaler.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Brenmar {

using platform::ui::RectTransform;

platform::ui::Image* SetImageScaler::TitleImage()
{
    if (!titleImage)
        titleImage = GetComponent<platform::ui::Image>();
    return titleImage.Get();
}

RectTransform* SetImageScaler::_RectTransform()
{
    if (!rectTransform)
        rectTransform = dynamic_cast<RectTransform*>(&GetTransform());
    return rectTransform.Get();
}

void SetImageScaler::SizeFit()
{
    if (auto const* parent = parentRectTransform.Get())
        SizeFit(parent->GetRect());
}

void SetImageScaler::OnFrame()
{
    if (auto const* parent = parentRectTransform.Get(); parent && !(parent->GetRect() == lastParentSize))
        SizeFit(parent->GetRect());
}

void SetImageScaler::SizeFit(platform::ui::Rect parent)
{
    auto* image = TitleImage();
    if (!image || !image->HasSprite())
        return;
    auto const& sprite = *image->GetSprite();
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes,
    // before the divisions below.
    if (!(sprite.width > 0.0f) || !(sprite.height > 0.0f)) {
        platform::Log::Warning("SetImageScaler: sprite '" + sprite.name + "' has no size; nothing to fit");
        return;
    }
    lastParentSize = parent;
    imageWidth = sprite.width;
    imageHeight = sprite.height;
    // The larger ratio covers the parent, the smaller would leave gaps: a 100 × 50 sprite in a 200
    // × 200 parent gives max(2, 4) = 4, so 400 × 200.
    float const s = std::max(parent.width / imageWidth, parent.height / imageHeight);
    if (auto* own = _RectTransform()) {
        own->SetSizeWithCurrentAnchors(0, imageWidth * s);
        own->SetSizeWithCurrentAnchors(1, imageHeight * s);
    }
}

}
