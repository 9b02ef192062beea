/*
 * Turns a description template into the pages of the picture dialog. The names are read from the
 * template's JSON first, then one sprite is requested for each name. The answers meet in state
 * that the callbacks share and keep alive after Load has returned, and the last one to arrive
 * passes the finished pages to the caller.
 */
#include "raid/entry/RaidDescriptionReader.h"

#include "data/master/RaidDescriptionAsset.h"
#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace Brenmar::Menu {

std::vector<std::string> RaidDescriptionReader::PageNames(platform::assets::ObjectTemplate const& description)
{
    std::vector<std::string> names;
    auto const* components = description.Root().if_contains("components");
    if (components && components->is_array()) {
        for (auto const& component : components->as_array()) {
            auto const* fields = component.if_object();
            auto const* type = fields ? fields->if_contains("type") : nullptr;
            // The type is checked to be a string before it is compared, so malformed components
            // are skipped like those of another type.
            if (!type || !type->is_string() || type->as_string() != ComponentType)
                continue;
            auto const* pictures = fields->if_contains("pictures");
            if (pictures && pictures->is_array()) {
                // An entry that is not a string becomes an empty name instead of being dropped, so
                // later pages keep their numbers: "A_1", 7 gives two pages.
                for (auto const& picture : pictures->as_array())
                    names.emplace_back(picture.is_string() ? std::string(picture.as_string()) : std::string());
            }
            // The first matching component decides, even when it lists no pictures; the warning
            // below is for templates without one.
            return names;
        }
    }
    platform::Log::Warning("RaidDescriptionReader: '" + description.Name() + "' has no " + ComponentType + " component; no pages");
    return names;
}

void RaidDescriptionReader::Load(platform::assets::ObjectTemplate const& description, std::function<void(std::shared_ptr<Data::RaidDescriptionAsset>)> done)
{
    auto names = PageNames(description);
    auto pages = std::make_shared<Data::RaidDescriptionAsset>();
    // With no names there is no answer to wait for, so `done` runs before Load returns. It gets an
    // asset whose image list was left untouched, not a null pointer.
    if (names.empty()) {
        if (done)
            done(pages);
        return;
    }
    // Sized up front so that each answer writes to its own slot, whatever order the answers come
    // in.
    pages->descriptionImages = std::vector<Data::SpriteRef>(names.size());
    // Every page answers once, found or not; the last answer hands the pages on.
    auto left = std::make_shared<std::size_t>(names.size());
    auto shared = std::make_shared<std::function<void(std::shared_ptr<Data::RaidDescriptionAsset>)>>(std::move(done));
    for (std::size_t page = 0; page < names.size(); ++page) {
        // The name is copied because `names` ends with Load, while the callback may run later. The
        // counter is a plain number, so answers must not run at the same time on different
        // threads.
        auto take = [pages, page, left, shared, name = names[page]](std::shared_ptr<platform::ui::Sprite const> sprite) {
            if (!sprite)
                platform::Log::Warning("RaidDescriptionReader: page " + std::to_string(page + 1) + " has no picture '" + name + "'");
            (*pages->descriptionImages)[page] = std::move(sprite);
            if (--*left == 0 && *shared)
                (*shared)(pages);
        };
        ResourceLoader::GetAssetAsync<platform::ui::Sprite>(AssetType::RaidDescription, names[page], {}, std::move(take));
    }
}

}
