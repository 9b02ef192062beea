/*
 * Loads sprites onto images asynchronously and drops answers that have been overtaken. Both async
 * calls go through one request function, which raises a counter kept on the image's own object and
 * lets the loader's answer through only if the counter still has the value it took. A direct
 * sprite set raises the same counter, so it too cancels whatever is still loading.
 */
#include "screens/parts/ImageExtensions.h"

#include "foundation/ResourceLoader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"

#include <cstdint>

namespace Brenmar::Menu {

namespace {

// The image's request count: an answer carries the count of its request
// and is applied only while no later request was made on that image.
class SpriteRequestGeneration : public platform::engine::Component {
public:
    std::uint64_t generation { 0 };
};

SpriteRequestGeneration& TicketOf(platform::ui::Image& image)
{
    auto* ticket = image.Object().GetComponent<SpriteRequestGeneration>();
    return ticket ? *ticket : image.Object().AddComponent<SpriteRequestGeneration>();
}

void Request(platform::ui::Image* image, AssetType type, std::string_view assetId, bool activate)
{
    if (!image)
        return;
    auto* ticket = &TicketOf(*image);
    // With two quick requests the first takes 1 and the second 2; when the answer holding 1
    // arrives the count is 2, so it returns without touching the image.
    auto const generation = ++ticket->generation;
    // Refs rather than raw pointers, since the image's object can be destroyed before the answer
    // arrives.
    platform::engine::Ref<platform::ui::Image> target(image);
    platform::engine::Ref<SpriteRequestGeneration> current(ticket);
    ResourceLoader::GetSpriteAsync(type, assetId, OwnerRef(image),
        [target, current, generation, activate](SpritePtr sprite) {
            auto* shown = target.Get();
            if (!shown || !current || current->generation != generation)
                return;
            shown->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
            if (activate)
                shown->Object().SetActive(sprite != nullptr);
        },
        nullptr, !activate);
}

}

void ImageExtensions::SetSprite(platform::ui::Image* image, std::shared_ptr<platform::ui::Sprite const> const& sprite)
{
    if (!image)
        return;
    ++TicketOf(*image).generation;
    image->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
}

void ImageExtensions::UpdateSpriteAsync(platform::ui::Image* image, AssetType type, std::string_view assetId)
{
    Request(image, type, assetId, false);
}

void ImageExtensions::UpdateActiveAndSpriteAsync(platform::ui::Image* image, AssetType type, std::string_view assetId)
{
    Request(image, type, assetId, true);
}

}
