/*
 * Sets the sprite, visibility and colour of a UI image and fades its opacity. The operations that
 * touch an image at once check it through Present, which logs a missing one and lets them return
 * early. The button tints all end in ChangeRGBColor, and the timed UpdateAlpha runs a tween whose
 * steps call the immediate one.
 */
#include "foundation/ImageExtensions.h"

#include "foundation/TweenerExtension.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <string>

namespace Brenmar {

using platform::ui::Image;

namespace {
// Screens call these on images that may not be there; that is no fault, so
// the line is informational only.
bool Present(Image const* image, char const* operation)
{
    if (!image)
        platform::Log::Info(std::string("ImageExtensions: ") + operation + " on no image; nothing done");
    return image != nullptr;
}
}

void ImageExtensions::OnSpriteEmptyToDisable(Image* image)
{
    if (!Present(image, "OnSpriteEmptyToDisable"))
        return;
    image->SetSprite(std::nullopt);
    image->SetEnabled(false);
}

void ImageExtensions::OnSpriteEmptyToInactive(Image* image)
{
    if (!Present(image, "OnSpriteEmptyToInactive"))
        return;
    image->SetSprite(std::nullopt);
    image->Object().SetActive(false);
}

void ImageExtensions::UpdateSpriteToEnable(Image* image, std::optional<platform::ui::Sprite> sprite)
{
    if (!Present(image, "UpdateSpriteToEnable"))
        return;
    // The sprite goes in first, so the image is not switched on while it still holds the old one.
    image->SetSprite(std::move(sprite));
    image->SetEnabled(true);
}

void ImageExtensions::UpdateSpriteToActive(Image* image, std::optional<platform::ui::Sprite> sprite)
{
    if (!Present(image, "UpdateSpriteToActive"))
        return;
    image->SetSprite(std::move(sprite));
    image->Object().SetActive(true);
}

void ImageExtensions::UpdateAlpha(Image* image, float alpha)
{
    if (!Present(image, "UpdateAlpha"))
        return;
    // The colour is set as a whole, so it is read first to keep the other three components.
    platform::engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color); // a non-finite alpha is refused there
}

void ImageExtensions::UpdateAlpha(Image* image, float alpha, float duration, std::function<void()> onFinished)
{
    // Written as a negated comparison so that a NaN duration also takes this path. A missing image
    // still reports its end, so a caller waiting for onFinished is not left hanging.
    if (!image || !(duration > 0.0f) || !std::isfinite(duration)) {
        UpdateAlpha(image, alpha);
        if (onFinished)
            onFinished();
        return;
    }
    // The steps run in later frames, so they ask the Ref for the image each time instead of
    // keeping the raw pointer.
    platform::engine::Ref<Image> target(image);
    // Bound to the image: it stops, without its completion, if the image goes.
    auto tween = TweenerExtension::DOToNumber(image->GetColor().a, alpha, duration, [target](float value) { UpdateAlpha(target.Get(), value); });
    tween.SetLink(*image);
    if (onFinished)
        tween.OnComplete(std::move(onFinished));
}

void ImageExtensions::ChangeRGBColor(Image* image, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a)
{
    if (!Present(image, "ChangeRGBColor"))
        return;
    // Maps 0..255 to 0..1, so 51 becomes 0.2. Nothing is clamped here: 510 would pass on 2.0.
    image->SetColor({ static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
        static_cast<float>(a) / 255.0f });
}

void ImageExtensions::ChangeButtonColorGreen(Image* image)
{
    ChangeRGBColor(image, 115, 255, 93, 255);
}

void ImageExtensions::ChangeEnhanceButtonColor(Image* image, bool isMaxRank, bool canRankUp)
{
    // The maximum rank is tested first, so it wins when both flags are set.
    if (isMaxRank)
        ChangeRGBColor(image, 255, 199, 81, 255);
    else if (canRankUp)
        ChangeButtonColorGreen(image);
    else
        ChangeRGBColor(image, 255, 255, 255, 255);
}

}
